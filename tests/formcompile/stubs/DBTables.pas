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
    FParams: TParams;
    procedure SetSQL(Value: TStrings);
    procedure ReadParamData(Reader: TReader);
    procedure WriteParamData(Writer: TWriter);
  protected
    { The parameters live in the form file as the collection ParamData. }
    procedure DefineProperties(Filer: TFiler); override;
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
  FParams := TParams.Create;
end;

destructor TQuery.Destroy;
begin
  FSQL.Free;
  FParams.Free;
  inherited Destroy;
end;

procedure TQuery.SetSQL(Value: TStrings);
begin
  FSQL.Assign(Value);
end;

procedure TQuery.ReadParamData(Reader: TReader);
begin
  Reader.ReadValue;
  Reader.ReadCollection(FParams);
end;

procedure TQuery.WriteParamData(Writer: TWriter);
begin
  Writer.WriteCollection(FParams);
end;

procedure TQuery.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('ParamData', ReadParamData, WriteParamData, FParams.Count > 0);
end;

end.
