{ The query of the InterBase Express library. }
unit IBQuery;
{$mode delphi}
interface
uses Classes, DB, IBCustomDataSet;
type
  TIBQuery = class(TIBCustomDataSet)
  private
    FSQL: TStrings;
    FDataSource: TDataSource;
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
    property SQL: TStrings read FSQL write SetSQL;
  end;

implementation

constructor TIBQuery.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FSQL := TStringList.Create;
  FParams := TParams.Create;
end;

destructor TIBQuery.Destroy;
begin
  FSQL.Free;
  FParams.Free;
  inherited Destroy;
end;

procedure TIBQuery.SetSQL(Value: TStrings);
begin
  FSQL.Assign(Value);
end;

procedure TIBQuery.ReadParamData(Reader: TReader);
begin
  Reader.ReadValue;
  Reader.ReadCollection(FParams);
end;

procedure TIBQuery.WriteParamData(Writer: TWriter);
begin
  Writer.WriteCollection(FParams);
end;

procedure TIBQuery.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('ParamData', ReadParamData, WriteParamData, FParams.Count > 0);
end;

end.
