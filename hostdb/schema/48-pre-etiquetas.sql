-- Pre-labels: labels printed before weighing, each for a product and a
-- number of pieces (and, on some lines, an alphanumeric id), whose box is
-- completed at the label station; a sample may have to be collected from
-- the box first.
CREATE TABLE IF NOT EXISTS KORVA_PCP.PRE_ETIQUETA (
  ID_PRE_ETIQUETA NUMBER PRIMARY KEY,
  ID_ALFA VARCHAR2(7),
  SEQUENCIAL_PRODUTO NUMBER,
  ID_LINHA_PRODUCAO NUMBER,
  ID_TABELA_PCP NUMBER,
  PECAS NUMBER,
  AMOSTRA VARCHAR2(1),
  DATA_COLETA_AMOSTRA DATE,
  DATA_CRIACAO DATE);
CREATE SEQUENCE KORVA_PCP.SQ_PRE_ETIQUETA;
