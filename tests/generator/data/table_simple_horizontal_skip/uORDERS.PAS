unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  DBTables;

type
  TfrmORDERS = class(TForm)
    Label0: TLabel;
    edtID: TDBEdit;
    Label2: TLabel;
    edtNAME: TDBEdit;
    tblORDERS: TTable;
    dsORDERS: TDataSource;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure tblORDERSAfterOpen(DataSet: TDataSet);
  private
    { private declarations }
  public
    { public declarations }
  end;
var
  frmORDERS: TfrmORDERS;

implementation

{$R *.DFM}

procedure TfrmORDERS.FormCreate(Sender: TObject);
begin
  tblORDERS.Open;
end;
procedure TfrmORDERS.tblORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
