unit uKlienty;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  IBDatabase, IBCustomDataSet, Buttons;

type
  TfrmKlienty = class(TForm)
    Label0: TLabel;
    edtKod: TEdit;
    Label1: TLabel;
    edtImya: TEdit;
    Label2: TLabel;
    edtONEIL: TEdit;
    IBDatabase1: TIBDatabase;
    IBTransaction1: TIBTransaction;
    qryKlienty: TIBDataset;
    dsKlienty: TDataSource;
    btnSave: TBitBtn;
    btnCancel: TBitBtn;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure qryKlientyAfterOpen(DataSet: TDataSet);
    procedure FormShow(Sender: TObject);
    procedure btnSaveClick(Sender: TObject);
    procedure btnCancelClick(Sender: TObject);
  private
    { private declarations }
  public
    { public declarations }
     FormState: TDataSetState;
  end;
var
  frmKlienty: TfrmKlienty;

implementation

{$R *.DFM}

procedure TfrmKlienty.FormCreate(Sender: TObject);
begin
  qryKlienty.Open;
end;
procedure TfrmKlienty.qryKlientyAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

procedure TfrmKlienty.FormShow(Sender: TObject);
begin
   if FormState = dsEdit then
   with qryKlienty do { read Data from qryKlienty to Edit Controls }
   begin
      edtKod.Text := FieldByName('Код').AsString;
      edtImya.Text := FieldByName('Имя').AsString;
      edtONEIL.Text := FieldByName('O''NEIL').AsString;
   end else
   if FormState = dsInsert then
   begin { empty Edit Controls }
      edtKod.Text := '';
      edtImya.Text := '';
      edtONEIL.Text := '';
   end;
end;

procedure TfrmKlienty.btnSaveClick(Sender: TObject);
begin
   with qryKlienty do { write Data from Edit Controls to qryKlienty }
   begin
      case FormState of
        dsEdit:   Edit;
        dsInsert: Insert;
      end {case};
      FieldByName('Код').AsString := edtKod.Text;
      FieldByName('Имя').AsString := edtImya.Text;
      FieldByName('O''NEIL').AsString := edtONEIL.Text;
      Post;
   end;
   Close;
end;
procedure TfrmKlienty.btnCancelClick(Sender: TObject);
begin
   FormState := dsInActive;
   Close;
end;
end.
