#HEADER
²°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°                         Page PPPP
Printed DD/MM/YY at HH:MM:SS

Code Department                      Budget
#BODY
²°°° ²°°°°°°°°°°°°°°°°°°°°°°°°   ²°°°°°°°°°°°
~  ²°°°°° ²°°°°°°°°°°°°°°°°°°° ²°°°°°°°°°°°°°° ²°°°°°°°° ²
~         ²°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°

#TOTAL
Department total                                ²°°°°°°°°°°°
#FOOTER
Closing date ²°°°°°°°  Total pay ²°°°°°°°°°

   

