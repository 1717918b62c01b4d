{ The data-aware date edit of the extension library. }
unit RXDBCtrl;
{$mode delphi}
interface
uses Classes, Mask, DB;
type
  TDBDateEdit = class(TCustomMaskEdit)
  private
    FDataField: string;
    FDataSource: TDataSource;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;
implementation
end.
