unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls, RxLookup,
  RXDBCtrl,
  uModule1;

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
  Module1.qryORDERS.Open;
  Module1.qryPARTS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

end.
