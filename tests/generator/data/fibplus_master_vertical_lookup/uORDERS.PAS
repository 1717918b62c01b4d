unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls, RxLookup,
  RXDBCtrl, pFIBDatabase, pFIBDataSet, DBGrids;

type
  TfrmORDERS = class(TForm)
    Label0: TLabel;
    edtID: TDBEdit;
    Label1: TLabel;
    edtNAME: TDBEdit;
    Label2: TLabel;
    edtPRICE: TDBEdit;
    Label3: TLabel;
    edtADDED: TDBDateEdit;
    Label4: TLabel;
    lcbPART: TRxDBLookupCombo;
    Label5: TLabel;
    memREMARK: TDBMemo;
    IBDatabase1: TpFIBDatabase;
    IBTransaction1: TpFIBTransaction;
    qryORDERS: TpFIBDataset;
    dsORDERS: TDataSource;
    qryPARTS: TpFIBDataset;
    dsPARTS: TDataSource;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    DBNavigator2: TDBNavigator;
    Panel3: TPanel;
    DBGrid2: TDBGrid;
    tblITEMS: TpFIBDataset;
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
  qryPARTS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
