{ Stand-in for the platform's API unit: generated units name it in their
  uses clause but use nothing from it. }
unit Windows;
interface
implementation
end.
