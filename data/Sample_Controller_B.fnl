; Sample function list for the fictional "Sample Controller B" (a two-channel controller).
; Made up for this project as an example; it describes no real product.

"M1", "CH1 measured value (PV)", 1, 0, 0
"M2", "CH1 output value (MV)", 1, 0, 0
"N1", "CH2 measured value (PV)", 1, 0, 0
"N2", "CH2 output value (MV)", 1, 0, 0
"M5", "Alarm status, both channels", 1, 0, 0

"S1", "CH1 set value (SV)", 1, 1, 0
"U1", "CH2 set value (SV)", 1, 1, 0
"S2", "Run/Stop, both channels", 1, 1, 0
"A1", "CH1 alarm 1 set value", 1, 1, 0
"A2", "CH1 alarm 2 set value", 1, 1, 0
"B1", "CH2 alarm 1 set value", 1, 1, 0
"B2", "CH2 alarm 2 set value", 1, 1, 0
; The PID constants of both channels share one memory area.
"P1", "CH1 proportional band (P)", 1, 1, 1
"I1", "CH1 integral time (I)", 1, 1, 1
"D1", "CH1 derivative time (D)", 1, 1, 1
"P2", "CH2 proportional band (P)", \
; (continued below)
      1, 1, 1
"I2", "CH2 integral time (I)", 1, 1, 1
"D2", "CH2 derivative time (D)", 1, 1, 1
"E1", "Event input state", 1, 0, 0
