{ The data grid as far as generated forms use it. }
unit DBGrids;
{$mode delphi}
interface
uses Classes, Controls, Graphics, DB;
type
  TDBGrid = class(TCustomControl)
  private
    FDataSource: TDataSource;
    FTitleFont: TFont;
    procedure SetTitleFont(Value: TFont);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Align;
    property DataSource: TDataSource read FDataSource write FDataSource;
    property TabOrder;
    property TitleFont: TFont read FTitleFont write SetTitleFont;
  end;

implementation

constructor TDBGrid.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FTitleFont := TFont.Create;
end;

destructor TDBGrid.Destroy;
begin
  FTitleFont.Free;
  inherited Destroy;
end;

procedure TDBGrid.SetTitleFont(Value: TFont);
begin
  FTitleFont.Assign(Value);
end;

end.
