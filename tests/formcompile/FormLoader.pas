{ Reads a generated form file into a new instance of its compiled form class
  with Free Pascal's component reader, the way the form's own constructor
  would, and checks what the reader cannot: every component reference names
  a component of the form (or of its data module), every component binds to
  a field and every component field gets its component. A data module is
  read the same way first and kept, so that the forms' references to it are
  looked up among its components. }
unit FormLoader;
{$mode delphi}
interface
uses Classes, Forms;

// The loaded module, or nil when it failed.
function LoadModule(ModuleClass: TComponentClass; const FileName: string): TComponent;
procedure Load(FormClass: TFormClass; const FileName: string; Module: TComponent);
// The same for a form file kept as text (a Lazarus .lfm), without a module.
procedure LoadText(FormClass: TFormClass; const FileName: string);
// Exit code 1 when any form failed.
procedure Finish;

implementation
uses SysUtils, TypInfo;

type
  TReferenceLog = class
    Names: TStringList;
    procedure ReferenceName(Reader: TReader; var Name: string);
  end;

var
  Failures: Integer = 0;
  Modules: TList;

procedure TReferenceLog.ReferenceName(Reader: TReader; var Name: string);
begin
  Names.Add(Name);
end;

procedure CheckReferences(Form: TComponent; Names: TStrings; Module: TComponent);
var
  I: Integer;
  Prefix: string;
begin
  for I := 0 to Names.Count - 1 do
    if Pos('.', Names[I]) > 0 then
    begin
      Prefix := '';
      if Module <> nil then
        Prefix := Module.Name + '.';
      if (Prefix = '') or (Pos(Prefix, Names[I]) <> 1) then
        raise Exception.Create('reference to another form''s component: ' + Names[I]);
      if Module.FindComponent(Copy(Names[I], Length(Prefix) + 1, MaxInt)) = nil then
        raise Exception.Create('reference to a component the data module lacks: ' + Names[I]);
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

{ Every lookup control names its lookup source, key field and list field:
  without them its list stays empty when the form runs. A source in a data
  module is a reference to another root, which CheckReferences checks. }
procedure CheckLookupsSet(Form: TComponent; Module: TComponent);
var
  I: Integer;
  C: TComponent;

  procedure Need(const Source, Key, Display: string);
  begin
    if not IsPublishedProp(C, Source) then
      Exit;
    if (Module = nil) and (GetObjectProp(C, Source) = nil) then
      raise Exception.Create('lookup control without ' + Source + ': ' + C.Name);
    if GetStrProp(C, Key) = '' then
      raise Exception.Create('lookup control without ' + Key + ': ' + C.Name);
    if GetStrProp(C, Display) = '' then
      raise Exception.Create('lookup control without ' + Display + ': ' + C.Name);
  end;

begin
  for I := 0 to Form.ComponentCount - 1 do
  begin
    C := Form.Components[I];
    Need('LookupSource', 'LookupField', 'LookupDisplay');
    Need('ListSource', 'KeyField', 'ListField');
  end;
end;

{ The form file's component stream: a binary form file after its resource
  header, or a text form converted as the compiler's resource would hold it. }
function OpenForm(const FileName: string): TStream;
var
  Text: TFileStream;
begin
  if LowerCase(ExtractFileExt(FileName)) <> '.lfm' then
  begin
    Result := TFileStream.Create(FileName, fmOpenRead);
    Result.ReadResHeader;
    Exit;
  end;
  Result := TMemoryStream.Create;
  Text := TFileStream.Create(FileName, fmOpenRead);
  try
    ObjectTextToBinary(Text, Result);
    Result.Position := 0;
  finally
    Text.Free;
  end;
end;

{ Reads the file into Root and checks it; False (and a line saying why) when
  that fails. }
function ReadChecked(Root: TComponent; const FileName: string; Module: TComponent): Boolean;
var
  Stream: TStream;
  Reader: TReader;
  Log: TReferenceLog;
begin
  Result := False;
  Log := TReferenceLog.Create;
  Log.Names := TStringList.Create;
  Stream := nil;
  Reader := nil;
  try
    try
      Stream := OpenForm(FileName);
      Reader := TReader.Create(Stream, 4096);
      Reader.OnReferenceName := Log.ReferenceName;
      Reader.ReadRootComponent(Root);
      CheckReferences(Root, Log.Names, Module);
      CheckComponentsBound(Root);
      CheckFieldsBound(Root);
      CheckLookupsSet(Root, Module);
      WriteLn('OK ', FileName);
      Result := True;
    except
      on E: Exception do
      begin
        WriteLn('FAIL ', FileName, ': ', E.ClassName, ': ', E.Message);
        Inc(Failures);
      end;
    end;
  finally
    Reader.Free;
    RemoveFixupReferences(Root, '');
    Stream.Free;
    Log.Names.Free;
    Log.Free;
  end;
end;

function LoadModule(ModuleClass: TComponentClass; const FileName: string): TComponent;
begin
  Result := ModuleClass.Create(nil);
  Modules.Add(Result);
  if not ReadChecked(Result, FileName, nil) then
    Result := nil;
end;

procedure Load(FormClass: TFormClass; const FileName: string; Module: TComponent);
var
  Form: TCustomForm;
begin
  Form := FormClass.CreateNew(nil);
  try
    ReadChecked(Form, FileName, Module);
  finally
    Form.Free;
  end;
end;

procedure LoadText(FormClass: TFormClass; const FileName: string);
begin
  Load(FormClass, FileName, nil);
end;

procedure Finish;
var
  I: Integer;
begin
  for I := 0 to Modules.Count - 1 do
    TComponent(Modules[I]).Free;
  Modules.Free;
  if Failures > 0 then
    Halt(1);
end;

initialization
  Modules := TList.Create;

end.
