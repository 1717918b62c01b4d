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
     ShownText: array of string; // what each text control showed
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
   SetLength(ShownText, 11);
   ShownText[0] := edtID.Text;
   ShownText[1] := edtADDED.Text;
   ShownText[2] := cbxSHIP.Text;
   ShownText[3] := lcbOLDPART.Value;
   ShownText[4] := memNOTES.Text;
   ShownText[5] := edtNOTE.Text;
   ShownText[6] := edtRATING.Text;
   ShownText[7] := edtA_B.Text;
   ShownText[8] := edtA_B2.Text;
   ShownText[9] := edta_b3.Text;
   ShownText[10] := edt.Text;
end;

// Writes Text into Field when it differs from Shown, what its control showed:
// an untouched field keeps its exact value, NULL included, even one its
// control cannot hold (a memo of binary data shows up to its first zero
// byte), and a cleared field that may be NULL becomes NULL.
procedure SaveText(Field: TField; const Text, Shown: string);
begin
   if Text = Shown then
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
      SaveText(FieldByName('ID'), edtID.Text, ShownText[0]);
      SaveText(FieldByName('ADDED'), edtADDED.Text, ShownText[1]);
      SaveText(FieldByName('SHIP'), cbxSHIP.Text, ShownText[2]);
      if VarToStr(lcbPART.KeyValue) <> FieldByName('PART').AsString then
         FieldByName('PART').Value := lcbPART.KeyValue;
      SaveText(FieldByName('OLDPART'), lcbOLDPART.Value, ShownText[3]);
      SaveText(FieldByName('NOTES'), memNOTES.Text, ShownText[4]);
      SaveText(FieldByName('NOTE'), edtNOTE.Text, ShownText[5]);
      SaveText(FieldByName('RATING'), edtRATING.Text, ShownText[6]);
      SaveText(FieldByName('A B'), edtA_B.Text, ShownText[7]);
      SaveText(FieldByName('A_B'), edtA_B2.Text, ShownText[8]);
      SaveText(FieldByName('a b'), edta_b3.Text, ShownText[9]);
      SaveText(FieldByName(''), edt.Text, ShownText[10]);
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
