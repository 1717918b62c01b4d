unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  pFIBDatabase, pFIBDataSet;

type
  TfrmORDERS = class(TForm)
    IBDatabase1: TpFIBDatabase;
    IBTransaction1: TpFIBTransaction;
    qryORDERS: TpFIBDataset;
    dsORDERS: TDataSource;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure qryORDERSAfterOpen(DataSet: TDataSet);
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
  qryORDERS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
