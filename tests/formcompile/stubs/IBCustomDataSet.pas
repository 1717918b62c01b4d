{ The dataset base of the InterBase Express library and its dataset with
  modification statements. }
unit IBCustomDataSet;
{$mode delphi}
interface
uses Classes, DB, IBDatabase;
type
  TIBCustomDataSet = class(TDataSet)
  private
    FDatabase: TIBDatabase;
    FTransaction: TIBTransaction;
  published
    property Database: TIBDatabase read FDatabase write FDatabase;
    property Transaction: TIBTransaction read FTransaction write FTransaction;
  end;

  TIBDataSet = class(TIBCustomDataSet)
  private
    FSQL: array[0..4] of TStrings;
    FDataSource: TDataSource;
    function GetSQL(Index: Integer): TStrings;
    procedure SetSQL(Index: Integer; Value: TStrings);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property SelectSQL: TStrings index 0 read GetSQL write SetSQL;
    property InsertSQL: TStrings index 1 read GetSQL write SetSQL;
    property ModifySQL: TStrings index 2 read GetSQL write SetSQL;
    property DeleteSQL: TStrings index 3 read GetSQL write SetSQL;
    property RefreshSQL: TStrings index 4 read GetSQL write SetSQL;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;

implementation

constructor TIBDataSet.Create(AOwner: TComponent);
var
  I: Integer;
begin
  inherited Create(AOwner);
  for I := Low(FSQL) to High(FSQL) do
    FSQL[I] := TStringList.Create;
end;

destructor TIBDataSet.Destroy;
var
  I: Integer;
begin
  for I := Low(FSQL) to High(FSQL) do
    FSQL[I].Free;
  inherited Destroy;
end;

function TIBDataSet.GetSQL(Index: Integer): TStrings;
begin
  Result := FSQL[Index];
end;

procedure TIBDataSet.SetSQL(Index: Integer; Value: TStrings);
begin
  FSQL[Index].Assign(Value);
end;

end.
