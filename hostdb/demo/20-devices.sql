-- The scale models of the demo plant, with the defaults that match the
-- scale simulator's formats (korva-scale-sim --help): positions count from
-- the start character, which the serial packet includes.
INSERT OR IGNORE INTO KORVA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CARACTER_INICIO, CARACTER_FIM,
  POSICAO_CARATER_ESTABILIZACAO, CARACTER_PESO, POSICAO_INICIO_PESO, TAMANHO_PESO, CASAS_DECIMAIS_PESO,
  UTILIZA_ESTABILIZACAO_BALANCA, QUANTIDADE_VERIFICACAO_PESO, PROTOCOLO_CAPTURA_PESO, FORMA_ENVIO_PESO)
VALUES
  (1, 'GENERICA', 'G', 2, 3, 2, 'S', 4, 7, 3, 1, 0, 0, 0),
  (2, 'TOLEDO', 'F', 2, 3, 3, 'E', 5, 6, 3, 1, 0, 0, 0),
  (3, 'LIDER', 'F', 2, 3, 9, 'E', 2, 7, 3, 1, 4, 0, 0),
  (4, 'DIGITRON', 'F', 2, 3, 2, 'E', 3, 6, 3, 1, 0, 0, 0),
  (5, 'LIBRATEK', 'F', 2, 3, 2, 'E', 20, 7, 3, 1, 0, 0, 0),
  (6, 'PRIX', 'G', 2, 3, 2, 'S', 4, 7, 3, 0, 0, 1, 0),
  (7, 'PROTOCOLO 2', 'G', 91, 10, 0, NULL, 0, 0, 3, 1, 0, 2, 0);
