{ Free Pascal's own form text <-> binary form conversion, used as an
  independent reference by the conversion tests and the benchmark.
    formconv_ref tores  FORM.TXT FORM.DFM
    formconv_ref totext FORM.DFM FORM.TXT
    formconv_ref tores-repeat N FORM.TXT FORM.DFM   (timing: converts N times)
  Exit code 0 on success, 1 with the error on standard error otherwise. }
program formconv_ref;
{$mode objfpc}{$H+}
uses Classes, SysUtils;

procedure Convert(const Mode, InName, OutName: string);
var
  Src, Dst: TFileStream;
begin
  Src := TFileStream.Create(InName, fmOpenRead or fmShareDenyWrite);
  try
    Dst := TFileStream.Create(OutName, fmCreate);
    try
      if Mode = 'tores' then
        ObjectTextToResource(Src, Dst)
      else
        ObjectResourceToText(Src, Dst);
    finally
      Dst.Free;
    end;
  finally
    Src.Free;
  end;
end;

var
  I, Times: Integer;
begin
  try
    if (ParamCount = 3) and ((ParamStr(1) = 'tores') or (ParamStr(1) = 'totext')) then
      Convert(ParamStr(1), ParamStr(2), ParamStr(3))
    else if (ParamCount = 4) and (ParamStr(1) = 'tores-repeat') then
    begin
      Times := StrToInt(ParamStr(2));
      for I := 1 to Times do
        Convert('tores', ParamStr(3), ParamStr(4));
    end
    else
    begin
      WriteLn(StdErr, 'usage: formconv_ref tores|totext IN OUT | tores-repeat N IN OUT');
      Halt(2);
    end;
  except
    on E: Exception do
    begin
      WriteLn(StdErr, E.ClassName, ': ', E.Message);
      Halt(1);
    end;
  end;
end.
