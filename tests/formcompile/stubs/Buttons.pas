{ The bitmap button as far as generated forms use it. }
unit Buttons;
{$mode delphi}
interface
uses Classes, Controls, Graphics;
type
  TNumGlyphs = 1..4;

  TBitBtn = class(TWinControl)
  private
    FGlyph: TBitmap;
    FNumGlyphs: TNumGlyphs;
    FOnClick: TNotifyEvent;
    procedure SetGlyph(Value: TBitmap);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Caption;
    property Glyph: TBitmap read FGlyph write SetGlyph;
    property NumGlyphs: TNumGlyphs read FNumGlyphs write FNumGlyphs default 1;
    property TabOrder;
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
  end;

implementation

constructor TBitBtn.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FGlyph := TBitmap.Create;
  FNumGlyphs := 1;
end;

destructor TBitBtn.Destroy;
begin
  FGlyph.Free;
  inherited Destroy;
end;

procedure TBitBtn.SetGlyph(Value: TBitmap);
begin
  FGlyph.Data.LoadFromStream(Value.Data);
end;

end.
