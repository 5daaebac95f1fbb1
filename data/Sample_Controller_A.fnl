; Sample function list for the fictional "Sample Controller A" (a single-loop controller).
; Made up for this project as an example; it describes no real product.
; Fields: "identifier", "name", then three flags.

; Monitoring
"M1", "Measured value (PV)", 1, 0, 0
"M2", "Output value (MV)", 1, 0, 0
"M3", "Set value in use (SV)", 1, 0, 0
"M4", "Heater current", 1, 0, 0
"M5", "Alarm status", 1, 0, 0

; Settings
"S1", "Set value (SV)", 1, 1, 0
"S2", "Run/Stop", 1, 1, 0
"S3", "Auto/Manual", 1, 1, 0
"S4", "Manual output value", 1, 1, 0
"A1", "Alarm 1 set value", 1, 1, 0
"A2", "Alarm 2 set value", 1, 1, 0
"A3", "Heater break alarm set value", 1, 1, 0

; PID constants
"P1", "Proportional band (P)", 1, 1, 1
"I1", "Integral time (I)", 1, 1, 1
"D1", "Derivative time (D)", 1, 1, 1
"W1", "Anti-reset windup (ARW)", \
      1, 1, 1
"C1", "Control response", 1, 1, 1
"T1", "Autotuning start/stop", 0, 1, 0
