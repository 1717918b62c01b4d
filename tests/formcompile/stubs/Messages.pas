{ Stand-in for the platform's message constants unit; generated units use nothing from it. }
unit Messages;
interface
implementation
end.
