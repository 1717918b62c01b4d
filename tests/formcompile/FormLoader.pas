{ Reads a generated form file into a new instance of its compiled form class
  with Free Pascal's component reader, the way the form's own constructor
  would, and checks what the reader cannot: every component reference names
  a component of the form (or of the data module, where allowed), every
  component binds to a field and every component field gets its component. }
unit FormLoader;
{$mode delphi}
interface
uses Forms;

procedure Load(FormClass: TFormClass; const FileName: string; ModuleAllowed: Boolean);
// Exit code 1 when any form failed.
procedure Finish;

implementation
uses SysUtils, Classes, TypInfo;

type
  TReferenceLog = class
    Names: TStringList;
    procedure ReferenceName(Reader: TReader; var Name: string);
  end;

var
  Failures: Integer = 0;

procedure TReferenceLog.ReferenceName(Reader: TReader; var Name: string);
begin
  Names.Add(Name);
end;

procedure CheckReferences(Form: TComponent; Names: TStrings; ModuleAllowed: Boolean);
var
  I: Integer;
begin
  for I := 0 to Names.Count - 1 do
    if Pos('.', Names[I]) > 0 then
    begin
      if not (ModuleAllowed and (Pos('Module1.', Names[I]) = 1)) then
        raise Exception.Create('reference to another form''s component: ' + Names[I]);
    end
    else if Form.FindComponent(Names[I]) = nil then
      raise Exception.Create('reference to a missing component: ' + Names[I]);
end;

{ Walks the published fields of the form's own class (the field table the
  compiler writes) and requires each to hold its component. }
procedure CheckFieldsBound(Form: TComponent);
var
  Table: PVmtFieldTable;
  Entry: PVmtFieldEntry;
  I: Integer;
begin
  Table := PVmtFieldTable(PPointer(PByte(Form.ClassType) + vmtFieldTable)^);
  if Table = nil then
    Exit;
  Entry := Table^.Field[0];
  for I := 0 to Table^.Count - 1 do
  begin
    if PPointer(PByte(Form) + Entry^.FieldOffset)^ = nil then
      raise Exception.Create('field ' + Entry^.Name + ' has no component in the form file');
    Entry := Entry^.Next;
  end;
end;

procedure CheckComponentsBound(Form: TComponent);
var
  I: Integer;
begin
  for I := 0 to Form.ComponentCount - 1 do
    if Form.FieldAddress(Form.Components[I].Name) = nil then
      raise Exception.Create('component without a field: ' + Form.Components[I].Name);
end;

procedure Load(FormClass: TFormClass; const FileName: string; ModuleAllowed: Boolean);
var
  Form: TCustomForm;
  Stream: TFileStream;
  Reader: TReader;
  Log: TReferenceLog;
begin
  Form := FormClass.CreateNew(nil);
  Log := TReferenceLog.Create;
  Log.Names := TStringList.Create;
  Stream := nil;
  Reader := nil;
  try
    try
      Stream := TFileStream.Create(FileName, fmOpenRead);
      Stream.ReadResHeader;
      Reader := TReader.Create(Stream, 4096);
      Reader.OnReferenceName := Log.ReferenceName;
      Reader.ReadRootComponent(Form);
      CheckReferences(Form, Log.Names, ModuleAllowed);
      CheckComponentsBound(Form);
      CheckFieldsBound(Form);
      WriteLn('OK ', FileName);
    except
      on E: Exception do
      begin
        WriteLn('FAIL ', FileName, ': ', E.ClassName, ': ', E.Message);
        Inc(Failures);
      end;
    end;
  finally
    Reader.Free;
    RemoveFixupReferences(Form, '');
    Stream.Free;
    Log.Names.Free;
    Log.Free;
    Form.Free;
  end;
end;

procedure Finish;
begin
  if Failures > 0 then
    Halt(1);
end;

end.
