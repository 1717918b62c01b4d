{ The older data-aware lookup combo box: the key travels through Value. }
unit DBLookup;
{$mode delphi}
interface
uses Classes, Controls, DB;
type
  TDBLookupCombo = class(TWinControl)
  private
    FDataField, FLookupField, FLookupDisplay, FValue: string;
    FDataSource, FLookupSource: TDataSource;
  public
    property Value: string read FValue write FValue;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
    property LookupField: string read FLookupField write FLookupField;
    property LookupDisplay: string read FLookupDisplay write FLookupDisplay;
    property LookupSource: TDataSource read FLookupSource write FLookupSource;
    property TabOrder;
  end;
implementation
end.
