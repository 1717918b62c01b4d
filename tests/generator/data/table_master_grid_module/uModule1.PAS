unit uModule1;
interface

uses
  SysUtils, Classes, Forms, DB, DBTables;

type
  TModule1 = class(TDataModule)
    tblORDERS: TTable;
    dsORDERS: TDataSource;
    tblITEMS: TTable;
    dsITEMS: TDataSource;
    procedure tblORDERSAfterOpen(DataSet: TDataSet);
  private
    { private declarations }
  public
    { public declarations }
  end;
var
  Module1: TModule1;

{ The forms that use this module open its datasets when they are created
  (FormCreate): create the module before them. }

implementation

{$R *.DFM}

procedure TModule1.tblORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
