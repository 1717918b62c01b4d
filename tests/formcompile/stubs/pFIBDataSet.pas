{ The dataset of the FIB+ library: its statements and options. }
unit pFIBDataSet;
{$mode delphi}
interface
uses Classes, DB, pFIBDatabase;
type
  TpFIBDsOption = (poTrimCharFields, poRefreshAfterPost, poRefreshDeletedRecord,
    poStartTransaction, poAutoFormatFields, poProtectedEdit, poKeepSorting, poPersistentSorting);
  TpFIBDsOptions = set of TpFIBDsOption;

  TpFIBDataSet = class(TDataSet)
  private
    FSQL: array[0..4] of TStrings;
    FAutoCommit: Boolean;
    FDatabase: TpFIBDatabase;
    FTransaction: TpFIBTransaction;
    FOptions: TpFIBDsOptions;
    FDataSource: TDataSource;
    function GetSQL(Index: Integer): TStrings;
    procedure SetSQL(Index: Integer; Value: TStrings);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property SelectSQL: TStrings index 0 read GetSQL write SetSQL;
    property InsertSQL: TStrings index 1 read GetSQL write SetSQL;
    property UpdateSQL: TStrings index 2 read GetSQL write SetSQL;
    property DeleteSQL: TStrings index 3 read GetSQL write SetSQL;
    property RefreshSQL: TStrings index 4 read GetSQL write SetSQL;
    property AutoCommit: Boolean read FAutoCommit write FAutoCommit default False;
    property Database: TpFIBDatabase read FDatabase write FDatabase;
    property Transaction: TpFIBTransaction read FTransaction write FTransaction;
    property Options: TpFIBDsOptions read FOptions write FOptions;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;

implementation

constructor TpFIBDataSet.Create(AOwner: TComponent);
var
  I: Integer;
begin
  inherited Create(AOwner);
  for I := Low(FSQL) to High(FSQL) do
    FSQL[I] := TStringList.Create;
end;

destructor TpFIBDataSet.Destroy;
var
  I: Integer;
begin
  for I := Low(FSQL) to High(FSQL) do
    FSQL[I].Free;
  inherited Destroy;
end;

function TpFIBDataSet.GetSQL(Index: Integer): TStrings;
begin
  Result := FSQL[Index];
end;

procedure TpFIBDataSet.SetSQL(Index: Integer; Value: TStrings);
begin
  FSQL[Index].Assign(Value);
end;

end.
