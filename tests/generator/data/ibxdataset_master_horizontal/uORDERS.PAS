unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  IBDatabase, IBCustomDataSet, DBGrids;

type
  TfrmORDERS = class(TForm)
    Label0: TLabel;
    edtID: TDBEdit;
    Label2: TLabel;
    edtNAME: TDBEdit;
    IBDatabase1: TIBDatabase;
    IBTransaction1: TIBTransaction;
    qryORDERS: TIBDataset;
    dsORDERS: TDataSource;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    DBNavigator2: TDBNavigator;
    Panel3: TPanel;
    DBGrid2: TDBGrid;
    tblITEMS: TIBDataset;
    dsITEMS: TDataSource;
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
  tblITEMS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
