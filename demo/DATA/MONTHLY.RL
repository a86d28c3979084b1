#HEADER
Monthly hours and pay                                            Page PPPP
Printed DD/MM/YY at HH:MM:SS

Number Surname              March     Salary  Started  Active
#BODY
²°°°°° ²°°°°°°°°°°°°°°°°°°° ²°°°°  ²°°°°°°°°  ²°°°°°°°  ²
       ²°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°
#TOTAL
Total of salaries               ²°°°°°°°°°°°
