{ The table and query of the database engine as far as generated forms use
  them. A query links to its master through DataSource; only a table has
  MasterSource, MasterFields and IndexFieldNames. }
unit DBTables;
{$mode delphi}
interface
uses Classes, DB;
type
  TDBDataSet = class(TDataSet)
  private
    FDatabaseName: string;
  published
    property DatabaseName: string read FDatabaseName write FDatabaseName;
  end;

  TTable = class(TDBDataSet)
  private
    FTableName, FMasterFields, FIndexFieldNames: string;
    FMasterSource: TDataSource;
    FReadOnly: Boolean;
  published
    property TableName: string read FTableName write FTableName;
    property MasterSource: TDataSource read FMasterSource write FMasterSource;
    property MasterFields: string read FMasterFields write FMasterFields;
    property IndexFieldNames: string read FIndexFieldNames write FIndexFieldNames;
    property ReadOnly: Boolean read FReadOnly write FReadOnly default False;
  end;

  TQuery = class(TDBDataSet)
  private
    FSQL: TStrings;
    FDataSource: TDataSource;
    FRequestLive: Boolean;
    procedure SetSQL(Value: TStrings);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property DataSource: TDataSource read FDataSource write FDataSource;
    property RequestLive: Boolean read FRequestLive write FRequestLive default False;
    property SQL: TStrings read FSQL write SetSQL;
  end;

implementation

constructor TQuery.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FSQL := TStringList.Create;
end;

destructor TQuery.Destroy;
begin
  FSQL.Free;
  inherited Destroy;
end;

procedure TQuery.SetSQL(Value: TStrings);
begin
  FSQL.Assign(Value);
end;

end.
