{ Datasets, fields and data sources as far as generated forms use them. }
unit DB;
{$mode delphi}
interface
uses Classes, SysUtils;
type
  TDataSetState = (dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter,
    dsNewValue, dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening);

  TFieldType = (ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
    ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob,
    ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor);
  TParamType = (ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult);

  { A parameter of a query statement, as its form file keeps it. }
  TParam = class(TCollectionItem)
  private
    FDataType: TFieldType;
    FName: string;
    FParamType: TParamType;
  published
    property DataType: TFieldType read FDataType write FDataType;
    property Name: string read FName write FName;
    property ParamType: TParamType read FParamType write FParamType;
  end;

  TParams = class(TCollection)
  public
    constructor Create;
  end;

  TField = class(TComponent)
  private
    FValue: Variant;
    FRequired: Boolean;
    function GetAsString: string;
    procedure SetAsString(const Value: string);
  public
    procedure Clear;
    property AsString: string read GetAsString write SetAsString;
    property Required: Boolean read FRequired write FRequired;
    property Value: Variant read FValue write FValue;
  end;

  TDataSet = class;
  TDataSetNotifyEvent = procedure(DataSet: TDataSet) of object;

  TDataSet = class(TComponent)
  private
    FActive: Boolean;
    FState: TDataSetState;
    FModified: Boolean;
    FAfterOpen: TDataSetNotifyEvent;
  public
    procedure Open;
    procedure Close;
    procedure Edit;
    procedure Insert;
    procedure Post;
    procedure Cancel;
    procedure UpdateRecord;
    function FieldByName(const FieldName: string): TField;
    property Modified: Boolean read FModified;
    property State: TDataSetState read FState;
  published
    property Active: Boolean read FActive write FActive default False;
    property AfterOpen: TDataSetNotifyEvent read FAfterOpen write FAfterOpen;
  end;

  TDataSource = class(TComponent)
  private
    FDataSet: TDataSet;
  protected
    procedure Notification(AComponent: TComponent; Operation: TOperation); override;
  published
    property DataSet: TDataSet read FDataSet write FDataSet;
  end;

implementation

constructor TParams.Create;
begin
  inherited Create(TParam);
end;

function TField.GetAsString: string;
begin
  Result := '';
end;

procedure TField.SetAsString(const Value: string);
begin
end;

procedure TField.Clear;
begin
end;

procedure TDataSet.Open;
begin
  FActive := True;
end;

procedure TDataSet.Close;
begin
  FActive := False;
end;

procedure TDataSet.Edit;
begin
end;

procedure TDataSet.Insert;
begin
end;

procedure TDataSet.Post;
begin
end;

procedure TDataSet.Cancel;
begin
end;

procedure TDataSet.UpdateRecord;
begin
end;

function TDataSet.FieldByName(const FieldName: string): TField;
begin
  raise Exception.Create('Field ''' + FieldName + ''' not found');
end;

procedure TDataSource.Notification(AComponent: TComponent; Operation: TOperation);
begin
  inherited Notification(AComponent, Operation);
  if (Operation = opRemove) and (AComponent = FDataSet) then
    FDataSet := nil;
end;

end.
