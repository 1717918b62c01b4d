unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls,
  Buttons,
  uModule1;

type
  TfrmORDERS = class(TForm)
    Label0: TLabel;
    edtID: TEdit;
    Label2: TLabel;
    edtPRICE: TEdit;
    Label3: TLabel;
    edtNOTE: TEdit;
    btnSave: TBitBtn;
    btnCancel: TBitBtn;
    Panel1: TPanel;
    Panel2: TPanel;
    ScrollBox: TScrollBox;
    procedure FormCreate(Sender: TObject);
    procedure qryORDERSAfterOpen(DataSet: TDataSet);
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
  frmORDERS: TfrmORDERS;

implementation

{$R *.DFM}

procedure TfrmORDERS.FormCreate(Sender: TObject);
begin
  Module1.qryORDERS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

procedure TfrmORDERS.FormShow(Sender: TObject);
begin
   if FormState = dsEdit then
   with Module1.qryORDERS do { read Data from qryORDERS to Edit Controls }
   begin
      edtID.Text := FieldByName('ID').AsString;
      edtPRICE.Text := FieldByName('PRICE').AsString;
      edtNOTE.Text := FieldByName('NOTE').AsString;
   end else
   if FormState = dsInsert then
   begin { empty Edit Controls }
      edtID.Text := '';
      edtPRICE.Text := '';
      edtNOTE.Text := '';
   end;
end;

procedure TfrmORDERS.btnSaveClick(Sender: TObject);
begin
   with Module1.qryORDERS do { write Data from Edit Controls to qryORDERS }
   begin
      case FormState of
        dsEdit:   Edit;
        dsInsert: Insert;
      end {case};
      FieldByName('ID').AsString := edtID.Text;
      FieldByName('PRICE').AsString := edtPRICE.Text;
      FieldByName('NOTE').AsString := edtNOTE.Text;
      Post;
   end;
   Close;
end;
procedure TfrmORDERS.btnCancelClick(Sender: TObject);
begin
   FormState := dsInActive;
   Close;
end;
end.
