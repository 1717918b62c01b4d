unit uORDERS;
interface

uses
  SysUtils, Windows, Messages, Classes, Graphics, Controls,
  StdCtrls, Forms, DBCtrls, DB, Mask, ExtCtrls, RxLookup,
  RXDBCtrl, DBLookup, pFIBDatabase, pFIBDataSet, Buttons, Variants;

type
  TfrmORDERS = class(TForm)
    Label0: TLabel;
    edtID: TDBEdit;
    Label1: TLabel;
    edtADDED: TDBDateEdit;
    Label2: TLabel;
    cbxSHIP: TDBComboBox;
    Label3: TLabel;
    lcbPART: TRxDBLookupCombo;
    Label4: TLabel;
    lcbOLDPART: TDBLookupCombo;
    Label5: TLabel;
    memNOTES: TDBMemo;
    Label6: TLabel;
    imgPHOTO: TDBImage;
    Label7: TLabel;
    edtNOTE: TEdit;
    Label8: TLabel;
    edtRATING: TRatingEdit;
    Label9: TLabel;
    edtA_B: TEdit;
    Label10: TLabel;
    edtA_B2: TEdit;
    Label11: TLabel;
    edta_b3: TEdit;
    Label12: TLabel;
    edt: TEdit;
    IBDatabase1: TpFIBDatabase;
    IBTransaction1: TpFIBTransaction;
    qryORDERS: TpFIBDataset;
    dsORDERS: TDataSource;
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
  qryORDERS.Open;
end;
procedure TfrmORDERS.qryORDERSAfterOpen(DataSet: TDataSet);
begin
    {read DisplayLabels from INI file}
end;

procedure TfrmORDERS.FormShow(Sender: TObject);
begin
   // Shown without FormState set, the form edits the current record.
   if FormState = dsInactive then
      FormState := dsEdit;
   if FormState = dsEdit then
   with qryORDERS do { read Data from qryORDERS to Edit Controls }
   begin
      edtID.Text := FieldByName('ID').AsString;
      edtADDED.Text := FieldByName('ADDED').AsString;
      cbxSHIP.Text := FieldByName('SHIP').AsString;
      lcbPART.KeyValue := FieldByName('PART').Value;
      lcbOLDPART.Value := FieldByName('OLDPART').AsString;
      memNOTES.Text := FieldByName('NOTES').AsString;
      edtNOTE.Text := FieldByName('NOTE').AsString;
      edtRATING.Text := FieldByName('RATING').AsString;
      edtA_B.Text := FieldByName('A B').AsString;
      edtA_B2.Text := FieldByName('A_B').AsString;
      edta_b3.Text := FieldByName('a b').AsString;
      edt.Text := FieldByName('').AsString;
   end else
   if FormState = dsInsert then
   begin { empty Edit Controls }
      edtID.Text := '';
      edtADDED.Text := '';
      cbxSHIP.Text := '';
      lcbPART.KeyValue := Null;
      lcbOLDPART.Value := '';
      memNOTES.Text := '';
      edtNOTE.Text := '';
      edtRATING.Text := '';
      edtA_B.Text := '';
      edtA_B2.Text := '';
      edta_b3.Text := '';
      edt.Text := '';
   end;
end;

// Writes Text into Field when it differs from the field's own text, which the
// form showed: an untouched field keeps its exact value, NULL included, and a
// cleared field that may be NULL becomes NULL.
procedure SaveText(Field: TField; const Text: string);
begin
   if Text = Field.AsString then
      Exit;
   if (Text = '') and not Field.Required then
      Field.Clear
   else
      Field.AsString := Text;
end;

procedure TfrmORDERS.btnSaveClick(Sender: TObject);
begin
   with qryORDERS do { write the changed Edit Controls to qryORDERS }
   begin
      case FormState of
        dsEdit:   Edit;
        dsInsert: Insert;
      end {case};
      SaveText(FieldByName('ID'), edtID.Text);
      SaveText(FieldByName('ADDED'), edtADDED.Text);
      SaveText(FieldByName('SHIP'), cbxSHIP.Text);
      if VarToStr(lcbPART.KeyValue) <> FieldByName('PART').AsString then
         FieldByName('PART').Value := lcbPART.KeyValue;
      SaveText(FieldByName('OLDPART'), lcbOLDPART.Value);
      SaveText(FieldByName('NOTES'), memNOTES.Text);
      SaveText(FieldByName('NOTE'), edtNOTE.Text);
      SaveText(FieldByName('RATING'), edtRATING.Text);
      SaveText(FieldByName('A B'), edtA_B.Text);
      SaveText(FieldByName('A_B'), edtA_B2.Text);
      SaveText(FieldByName('a b'), edta_b3.Text);
      SaveText(FieldByName(''), edt.Text);
      UpdateRecord; // the data-aware controls hand over what the user changed in them
      if Modified then
         Post
      else
         Cancel; // nothing changed: nothing is written
   end;
   Close;
end;
procedure TfrmORDERS.btnCancelClick(Sender: TObject);
begin
   FormState := dsInActive;
   Close;
end;
end.
