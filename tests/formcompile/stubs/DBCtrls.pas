{ The data-aware controls and the navigator as far as generated forms use them. }
unit DBCtrls;
{$mode delphi}
interface
uses Classes, Controls, StdCtrls, Mask, ExtCtrls, DB;
type
  TDBEdit = class(TCustomMaskEdit)
  private
    FDataField: string;
    FDataSource: TDataSource;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;

  TDBMemo = class(TCustomMemo)
  private
    FDataField: string;
    FDataSource: TDataSource;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;

  TDBComboBox = class(TCustomComboBox)
  private
    FDataField: string;
    FDataSource: TDataSource;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
  end;

  TDBImage = class(TCustomControl)
  private
    FDataField: string;
    FDataSource: TDataSource;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
    property TabOrder;
  end;

  { The lookup combo box of the newer library: the key travels through KeyValue. }
  TDBLookupComboBox = class(TWinControl)
  private
    FDataField, FKeyField, FListField: string;
    FDataSource, FListSource: TDataSource;
    FKeyValue: Variant;
  public
    property KeyValue: Variant read FKeyValue write FKeyValue;
  published
    property DataField: string read FDataField write FDataField;
    property DataSource: TDataSource read FDataSource write FDataSource;
    property KeyField: string read FKeyField write FKeyField;
    property ListField: string read FListField write FListField;
    property ListSource: TDataSource read FListSource write FListSource;
    property TabOrder;
  end;

  TDBNavigator = class(TCustomPanel)
  private
    FDataSource: TDataSource;
  published
    property DataSource: TDataSource read FDataSource write FDataSource;
    property Ctl3D;
    property ParentCtl3D;
  end;

implementation
end.
