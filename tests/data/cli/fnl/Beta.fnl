"S2" "Run/Stop" 1 1 1
"B1" "Beta alarm" 0 0 0
; listed on the first page too: the first page's name wins
"M1" "Beta measured value" 0 0 0
