{ Labels, edits, memos and combo boxes as far as generated forms use them. }
unit StdCtrls;
{$mode delphi}
interface
uses Classes, Controls;
type
  TAlignment = Classes.TAlignment;

  TCustomLabel = class(TGraphicControl)
  private
    FAlignment: TAlignment;
    FFocusControl: TWinControl;
  protected
    procedure Notification(AComponent: TComponent; Operation: TOperation); override;
  published
    property Alignment: TAlignment read FAlignment write FAlignment default taLeftJustify;
    property Caption;
    property FocusControl: TWinControl read FFocusControl write FFocusControl;
  end;
  TLabel = class(TCustomLabel);

  TCustomEdit = class(TWinControl)
  private
    FReadOnly: Boolean;
  public
    property Text;
  published
    property ReadOnly: Boolean read FReadOnly write FReadOnly default False;
    property TabOrder;
    property TabStop;
  end;
  TEdit = class(TCustomEdit)
  published
    property Text;
  end;

  TCustomMemo = class(TCustomEdit);
  TMemo = class(TCustomMemo);

  TCustomComboBox = class(TWinControl)
  public
    property Text;
  published
    property TabOrder;
  end;

implementation

procedure TCustomLabel.Notification(AComponent: TComponent; Operation: TOperation);
begin
  inherited Notification(AComponent, Operation);
  if (Operation = opRemove) and (AComponent = FFocusControl) then
    FFocusControl := nil;
end;

end.
