{ Shows generated forms and prints what their controls show, one line per
  control and per grid row, for the run test of Lazarus forms to compare
  with the rows it put into the tables. An exception fails the run with its
  message. }
unit FormDump;
{$mode delphi}{$H+}
interface
uses Classes, Forms, SysUtils;

// Shows Form, lets it draw, prints every label and data-aware control and
// every row the grids show (the grid's columns over its dataset's rows).
procedure Dump(Form: TForm);
// Types Text into the form's control Name, as the user would.
procedure TypeInto(Form: TForm; const Name, Text: string);
// Saves a picture of Form when VELKAR_SCREENSHOT names its class.
procedure Screenshot(Form: TForm);
// A login for a server form from VELKAR_LAZARUS_USER / _PASSWORD.
procedure UseTestLogin;
procedure Failed(const Where: string; E: Exception);
// Exit code 1 when any form failed.
procedure Finish;

implementation
uses Controls, StdCtrls, DBCtrls, DBGrids, DB, DBExtCtrls, Graphics;

var
  Failures: Integer = 0;

procedure Put(Form: TForm; const Name, Text: string);
begin
  WriteLn(Form.Name, '.', Name, '=', Text);
end;

procedure DumpGrid(Form: TForm; Grid: TDBGrid);
var
  DataSet: TDataSet;
  Row, I: Integer;
  Line: string;
begin
  if (Grid.DataSource = nil) or (Grid.DataSource.DataSet = nil) then
    Exit;
  DataSet := Grid.DataSource.DataSet;
  DataSet.First;
  Row := 0;
  while not DataSet.EOF do
  begin
    Line := '';
    for I := 0 to Grid.Columns.Count - 1 do
    begin
      if I > 0 then
        Line := Line + '|';
      if Grid.Columns[I].Field <> nil then
        Line := Line + Grid.Columns[I].Field.DisplayText;
    end;
    Put(Form, Grid.Name + '[' + IntToStr(Row) + ']', Line);
    Inc(Row);
    DataSet.Next;
  end;
  DataSet.First;
end;

function ByBytes(List: TStringList; A, B: Integer): Integer;
begin
  Result := CompareStr(List[A], List[B]);
end;

// A lookup combo's list: what the user can choose from, sorted by bytes, as
// a server hands the rows of a SELECT without ORDER BY over in any order.
procedure DumpLookupList(Form: TForm; Combo: TDBLookupComboBox);
var
  Items: TStringList;
  I: Integer;
  Line: string;
begin
  Items := TStringList.Create;
  try
    Items.Assign(Combo.Items);
    Items.CustomSort(ByBytes);
    Line := '';
    for I := 0 to Items.Count - 1 do
    begin
      if I > 0 then
        Line := Line + '|';
      Line := Line + Items[I];
    end;
  finally
    Items.Free;
  end;
  Put(Form, Combo.Name + '.Items', Line);
end;

procedure Dump(Form: TForm);
var
  I: Integer;
  C: TComponent;
begin
  Form.Show;
  Application.ProcessMessages;
  Screenshot(Form);
  for I := 0 to Form.ComponentCount - 1 do
  begin
    C := Form.Components[I];
    // A dBASE form's status line is empty while all is well: shown only when it says something.
    if (C is TLabel) and (C.Name = 'lblDbfStatus') and (TLabel(C).Caption = '') then
      Continue
    else if C is TLabel then
      Put(Form, C.Name, TLabel(C).Caption)
    else if C is TDBLookupComboBox then
    begin
      Put(Form, C.Name, TDBLookupComboBox(C).Text);
      DumpLookupList(Form, TDBLookupComboBox(C));
    end
    else if C is TDBCheckBox then
      Put(Form, C.Name, BoolToStr(TDBCheckBox(C).Checked, True))
    // A date edit is an edit with a button, no TCustomEdit.
    else if C is TDBDateEdit then
      Put(Form, C.Name, TDBDateEdit(C).Text)
    else if C is TCustomEdit then
      Put(Form, C.Name, TCustomEdit(C).Text)
    else if C is TCustomComboBox then
      Put(Form, C.Name, TCustomComboBox(C).Text);
  end;
  // The grids last: going through their rows moves the datasets.
  for I := 0 to Form.ComponentCount - 1 do
    if Form.Components[I] is TDBGrid then
      DumpGrid(Form, TDBGrid(Form.Components[I]));
end;

procedure TypeInto(Form: TForm; const Name, Text: string);
var
  C: TComponent;
begin
  C := Form.FindComponent(Name);
  if not (C is TCustomEdit) then
    raise Exception.Create('no edit control ' + Name);
  TCustomEdit(C).Text := Text;
end;

procedure Screenshot(Form: TForm);
var
  Image: TBitmap;
  Png: TPortableNetworkGraphic;
begin
  if GetEnvironmentVariable('VELKAR_SCREENSHOT') <> Form.ClassName then
    Exit;
  Image := Form.GetFormImage;
  Png := TPortableNetworkGraphic.Create;
  try
    Png.Assign(Image);
    Png.SaveToFile(GetEnvironmentVariable('VELKAR_SCREENSHOT_FILE'));
  finally
    Png.Free;
    Image.Free;
  end;
end;

function TestLogin(const ADatabaseName: string; var AUserName, APassword: string;
  UserNameReadOnly: Boolean): Boolean;
begin
  AUserName := GetEnvironmentVariable('VELKAR_LAZARUS_USER');
  APassword := GetEnvironmentVariable('VELKAR_LAZARUS_PASSWORD');
  Result := True;
end;

procedure UseTestLogin;
begin
  LoginDialogExProc := TestLogin;
end;

procedure Failed(const Where: string; E: Exception);
begin
  WriteLn('FAILED ', Where, ': ', E.ClassName, ': ', E.Message);
  Inc(Failures);
end;

procedure Finish;
begin
  if Failures > 0 then
    Halt(1);
end;

end.
