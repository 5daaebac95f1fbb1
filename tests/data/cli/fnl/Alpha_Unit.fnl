; Fixture: a small controller page
"M1" "Measured value" 1 0 0

"S1" "Set value"       0 1 0
"A1" "Alarm 1, high"   0,0,1
