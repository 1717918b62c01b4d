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
    procedure SetSQL(Value: TStrings);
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
end;

destructor TIBQuery.Destroy;
begin
  FSQL.Free;
  inherited Destroy;
end;

procedure TIBQuery.SetSQL(Value: TStrings);
begin
  FSQL.Assign(Value);
end;

end.
