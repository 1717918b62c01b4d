{ The data-aware lookup combo box of the extension library: it shows the
  display field of the lookup source's record whose key field equals the
  value, which is read and set through KeyValue (Text is read-only). }
unit RxLookup;
{$mode delphi}
interface
uses Classes, Controls, DB;
type
  TRxDBLookupCombo = class(TWinControl)
  private
    FDataField, FLookupField, FLookupDisplay: string;
    FDataSource, FLookupSource: TDataSource;
    FKeyValue: Variant;
    function GetText: string;
  public
    property KeyValue: Variant read FKeyValue write FKeyValue;
    property Text: string read GetText;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
    property LookupField: string read FLookupField write FLookupField;
    property LookupDisplay: string read FLookupDisplay write FLookupDisplay;
    property LookupSource: TDataSource read FLookupSource write FLookupSource;
    property TabOrder;
  end;
implementation

function TRxDBLookupCombo.GetText: string;
begin
  Result := '';
end;

end.
