tendaro_sources(base SharedState Settings Dialogs Clock Carrier Launcher AppExit Numbers NumeroTecleado Centavos Regional
  Passwords ImporteConLetra TextoUtf8)
