{ Forms and scroll boxes as far as generated forms use them. A form made
  with CreateNew starts empty; the test reads its form file into it. }
unit Forms;
{$mode delphi}
interface
uses Classes, Controls;
type
  TBorderStyle = (bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin);
  TPosition = (poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
    poDesktopCenter, poMainFormCenter, poOwnerFormCenter);

  TControlScrollBar = class(TPersistent)
  private
    FMargin, FRange, FIncrement: Integer;
  published
    property Margin: Integer read FMargin write FMargin default 0;
    property Range: Integer read FRange write FRange default 0;
    property Increment: Integer read FIncrement write FIncrement default 8;
  end;

  TScrollingWinControl = class(TWinControl)
  private
    FHorzScrollBar, FVertScrollBar: TControlScrollBar;
    FAutoScroll: Boolean;
  protected
    property AutoScroll: Boolean read FAutoScroll write FAutoScroll default True;
    property HorzScrollBar: TControlScrollBar read FHorzScrollBar;
    property VertScrollBar: TControlScrollBar read FVertScrollBar;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  end;

  TScrollBox = class(TScrollingWinControl)
  private
    FBorderStyle: TBorderStyle;
  published
    property Align;
    property AutoScroll;
    property BorderStyle: TBorderStyle read FBorderStyle write FBorderStyle default bsSingle;
    property HorzScrollBar;
    property VertScrollBar;
    property TabOrder;
  end;

  TCustomForm = class(TScrollingWinControl)
  private
    FActiveControl: TWinControl;
    FPosition: TPosition;
    FPixelsPerInch, FTextHeight: Integer;
    FScaled: Boolean;
    FOnCreate, FOnShow: TNotifyEvent;
    procedure ReadTextHeight(Reader: TReader);
    procedure WriteTextHeight(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    constructor CreateNew(AOwner: TComponent; Dummy: Integer = 0); virtual;
    procedure Close;
    property ActiveControl: TWinControl read FActiveControl write FActiveControl;
    property Position: TPosition read FPosition write FPosition;
    property PixelsPerInch: Integer read FPixelsPerInch write FPixelsPerInch;
    property Scaled: Boolean read FScaled write FScaled default True;
    property TextHeight: Integer read FTextHeight;
    property OnCreate: TNotifyEvent read FOnCreate write FOnCreate;
    property OnShow: TNotifyEvent read FOnShow write FOnShow;
  end;
  TFormClass = class of TCustomForm;

  TForm = class(TCustomForm)
  published
    property ActiveControl;
    property Caption;
    property Position;
    property PixelsPerInch;
    property Scaled;
    property OnCreate;
    property OnShow;
  end;

  { A data module keeps its designer size as the properties Height and Width
    of its form file, and publishes OldCreateOrder. }
  TDataModule = class(TComponent)
  private
    FOldCreateOrder: Boolean;
    FDesignHeight, FDesignWidth: Integer;
    procedure ReadHeight(Reader: TReader);
    procedure WriteHeight(Writer: TWriter);
    procedure ReadWidth(Reader: TReader);
    procedure WriteWidth(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  published
    property OldCreateOrder: Boolean read FOldCreateOrder write FOldCreateOrder;
  end;

implementation

constructor TScrollingWinControl.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FHorzScrollBar := TControlScrollBar.Create;
  FVertScrollBar := TControlScrollBar.Create;
  FAutoScroll := True;
end;

destructor TScrollingWinControl.Destroy;
begin
  FHorzScrollBar.Free;
  FVertScrollBar.Free;
  inherited Destroy;
end;

constructor TCustomForm.Create(AOwner: TComponent);
begin
  CreateNew(AOwner);
end;

constructor TCustomForm.CreateNew(AOwner: TComponent; Dummy: Integer);
begin
  inherited Create(AOwner);
  FScaled := True;
end;

procedure TCustomForm.Close;
begin
end;

procedure TCustomForm.ReadTextHeight(Reader: TReader);
begin
  FTextHeight := Reader.ReadInteger;
end;

procedure TCustomForm.WriteTextHeight(Writer: TWriter);
begin
  Writer.WriteInteger(FTextHeight);
end;

procedure TCustomForm.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('TextHeight', ReadTextHeight, WriteTextHeight, FTextHeight <> 0);
end;

procedure TDataModule.ReadHeight(Reader: TReader);
begin
  FDesignHeight := Reader.ReadInteger;
end;

procedure TDataModule.WriteHeight(Writer: TWriter);
begin
  Writer.WriteInteger(FDesignHeight);
end;

procedure TDataModule.ReadWidth(Reader: TReader);
begin
  FDesignWidth := Reader.ReadInteger;
end;

procedure TDataModule.WriteWidth(Writer: TWriter);
begin
  Writer.WriteInteger(FDesignWidth);
end;

procedure TDataModule.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('Height', ReadHeight, WriteHeight, FDesignHeight <> 0);
  Filer.DefineProperty('Width', ReadWidth, WriteWidth, FDesignWidth <> 0);
end;

end.
