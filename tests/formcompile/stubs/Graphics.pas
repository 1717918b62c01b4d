{ Colours, fonts and bitmaps as far as generated forms use them. }
unit Graphics;
{$mode delphi}
interface
uses Classes;
type
  TColor = -$7FFFFFFF - 1..$7FFFFFFF;
  TFontStyle = (fsBold, fsItalic, fsUnderline, fsStrikeOut);
  TFontStyles = set of TFontStyle;
  TFontName = string;

  TFont = class(TPersistent)
  private
    FColor: TColor;
    FHeight: Integer;
    FName: TFontName;
    FStyle: TFontStyles;
  published
    property Color: TColor read FColor write FColor;
    property Height: Integer read FHeight write FHeight;
    property Name: TFontName read FName write FName;
    property Style: TFontStyles read FStyle write FStyle;
  end;

  { A bitmap keeps its image in the binary property Data: a 4-byte length,
    then the bitmap file. }
  TBitmap = class(TPersistent)
  private
    FData: TMemoryStream;
    procedure ReadData(Stream: TStream);
    procedure WriteData(Stream: TStream);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create;
    destructor Destroy; override;
    property Data: TMemoryStream read FData;
  end;

const
  clBlack = TColor($000000);
  clWindowText = TColor(-16777208);
  clBtnFace = TColor(-16777201);
  clWindow = TColor(-16777211);

function ColorToIdent(Color: Longint; var Ident: string): Boolean;
function IdentToColor(const Ident: string; var Color: Longint): Boolean;

implementation

const
  ColorNames: array[0..3] of TIdentMapEntry = (
    (Value: clBlack; Name: 'clBlack'),
    (Value: clWindowText; Name: 'clWindowText'),
    (Value: clBtnFace; Name: 'clBtnFace'),
    (Value: clWindow; Name: 'clWindow'));

function ColorToIdent(Color: Longint; var Ident: string): Boolean;
begin
  Result := IntToIdent(Color, Ident, ColorNames);
end;

function IdentToColor(const Ident: string; var Color: Longint): Boolean;
begin
  Result := IdentToInt(Ident, Color, ColorNames);
end;

constructor TBitmap.Create;
begin
  inherited Create;
  FData := TMemoryStream.Create;
end;

destructor TBitmap.Destroy;
begin
  FData.Free;
  inherited Destroy;
end;

procedure TBitmap.ReadData(Stream: TStream);
var
  Size: Longint;
begin
  Stream.ReadBuffer(Size, SizeOf(Size));
  if (Size < 14) or (Size > Stream.Size - Stream.Position) then
    raise EReadError.Create('Bitmap data of a wrong size');
  FData.Size := 0;
  FData.CopyFrom(Stream, Size);
  if PChar(FData.Memory)[0] + PChar(FData.Memory)[1] <> 'BM' then
    raise EReadError.Create('Bitmap data without a bitmap file header');
end;

procedure TBitmap.WriteData(Stream: TStream);
var
  Size: Longint;
begin
  Size := FData.Size;
  Stream.WriteBuffer(Size, SizeOf(Size));
  Stream.CopyFrom(FData, 0);
end;

procedure TBitmap.DefineProperties(Filer: TFiler);
begin
  Filer.DefineBinaryProperty('Data', ReadData, WriteData, FData.Size > 0);
end;

initialization
  RegisterIntegerConsts(TypeInfo(TColor), IdentToColor, ColorToIdent);
end.
