unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls, RxLookup,
  RXDBCtrl, DBTables, DBGrids;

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
    tblORDERS: TTable;
    dsORDERS: TDataSource;
    tblPARTS: TTable;
    dsPARTS: TDataSource;
    DBNavigator1: TDBNavigator;
    Panel1: TPanel;
    Panel2: TPanel;
    DBNavigator2: TDBNavigator;
    Panel3: TPanel;
    DBGrid2: TDBGrid;
    tblITEMS: TTable;
    dsITEMS: TDataSource;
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
  tblITEMS.Open;
  tblPARTS.Open;
end;
procedure TfrmORDERS.tblORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
