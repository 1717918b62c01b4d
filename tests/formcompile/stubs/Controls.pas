{ The control hierarchy as far as generated forms use it: position and size
  published by every control, the rest published where the real classes
  publish it. }
unit Controls;
{$mode delphi}
interface
uses Classes, Graphics;
type
  TAlign = (alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom);
  TCaption = string;

  TControl = class(TComponent)
  private
    FLeft, FTop, FWidth, FHeight: Integer;
    FAlign: TAlign;
    FCaption: TCaption;
    FText: TCaption;
    FCtl3D, FParentCtl3D: Boolean;
    FFont: TFont;
    FColor: TColor;
    FParentFont: Boolean;
  protected
    property Align: TAlign read FAlign write FAlign default alNone;
    property Caption: TCaption read FCaption write FCaption;
    property Text: TCaption read FText write FText;
    property Ctl3D: Boolean read FCtl3D write FCtl3D;
    property ParentCtl3D: Boolean read FParentCtl3D write FParentCtl3D;
    property Font: TFont read FFont;
    property Color: TColor read FColor write FColor;
    property ParentFont: Boolean read FParentFont write FParentFont;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Left: Integer read FLeft write FLeft;
    property Top: Integer read FTop write FTop;
    property Width: Integer read FWidth write FWidth;
    property Height: Integer read FHeight write FHeight;
  end;
  TControlClass = class of TControl;

  TWinControl = class(TControl)
  private
    FTabOrder: Integer;
    FTabStop: Boolean;
  public
    property TabOrder: Integer read FTabOrder write FTabOrder;
    property TabStop: Boolean read FTabStop write FTabStop;
  end;

  TGraphicControl = class(TControl);
  TCustomControl = class(TWinControl);

implementation

constructor TControl.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FFont := TFont.Create;
end;

destructor TControl.Destroy;
begin
  FFont.Free;
  inherited Destroy;
end;

end.
