-- Demo plant: the box label in both kinds of layout, for a 4x3 inch label
-- on a 203 dpi printer (812 x 609 dots): product code and description, net
-- weight, production and expiry dates, lot, and the box number as a Code 128
-- barcode. Layout 1 is a template; layout 2 writes the same label from
-- records and fields. The data query answers one row even for a product the
-- plant does not know.
INSERT OR IGNORE INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL,
  LAYOUT_ETIQUETA)
VALUES (1, 1, 'Etiqueta de caixa 4x3 (modelo)', 1, 1,
'SELECT :CODIGO_PRODUTO CODIGO_PRODUTO, NVL(P.DESCRICAO, '' '') DESCRICAO,
       TO_CHAR(:PESO_LIQUIDO, ''FM99990D000'', ''NLS_NUMERIC_CHARACTERS='''',.'''''') PESO_LIQUIDO,
       TO_CHAR(:DATA_PRODUCAO, ''DD/MM/YYYY'') DATA_PRODUCAO, TO_CHAR(:DATA_VALIDADE, ''DD/MM/YYYY'') DATA_VALIDADE,
       :NUMERO_LOTE LOTE, :NUMERO_CAIXA NUMERO_CAIXA
  FROM DUAL LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO',
'^XA
^PW812
^LL609
^CI28
^FO30,30^A0N,48,48^FD<<CODIGO_PRODUTO>>^FS
^FO30,90^A0N,32,32^FB750,2,0,L^FD<<DESCRICAO>>^FS
^FO30,170^A0N,36,36^FDPeso líquido: <<PESO_LIQUIDO>> kg^FS
^FO30,220^A0N,28,28^FDProdução: <<DATA_PRODUCAO>>^FS
^FO420,220^A0N,28,28^FDValidade: <<DATA_VALIDADE>>^FS
^FO30,260^A0N,28,28^FDLote: <<LOTE>>^FS
^FO60,320^BY3^BCN,160,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ');

INSERT OR IGNORE INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, CODIGO_EMPRESA, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL)
VALUES (2, 1, 'Etiqueta de caixa 4x3 (registros)', 1, 0,
'SELECT :CODIGO_PRODUTO CODIGO_PRODUTO, NVL(P.DESCRICAO, '' '') DESCRICAO, :PESO_LIQUIDO PESO_LIQUIDO,
       :DATA_PRODUCAO DATA_PRODUCAO, :DATA_VALIDADE DATA_VALIDADE, :NUMERO_LOTE NUMERO_LOTE,
       :NUMERO_CAIXA NUMERO_CAIXA
  FROM DUAL LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO');

-- One record per printer command line; none is fixed-width.
INSERT OR IGNORE INTO KORVA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, FIXO)
VALUES (1, 2, 1, 0), (2, 2, 2, 0), (3, 2, 3, 0), (4, 2, 4, 0), (5, 2, 5, 0), (6, 2, 6, 0), (7, 2, 7, 0),
       (8, 2, 8, 0), (9, 2, 9, 0);

-- Fields: "C" constants, "V" columns of the data query (trimmed).
INSERT OR IGNORE INTO KORVA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, NOME, TIPO,
  FORMATO, TAMANHO, CONTEUDO, ELIMINA_ESPACO_VAZIO)
VALUES (1, 1, 1, 'Início', 'C', NULL, NULL, '^XA^PW812^LL609^CI28', 0),
       (2, 2, 1, 'Código', 'C', NULL, NULL, '^FO30,30^A0N,48,48^FD', 0),
       (3, 2, 2, 'Código', 'V', NULL, 20, 'CODIGO_PRODUTO', 1),
       (4, 2, 3, 'Código', 'C', NULL, NULL, '^FS', 0),
       (5, 3, 1, 'Descrição', 'C', NULL, NULL, '^FO30,90^A0N,32,32^FB750,2,0,L^FD', 0),
       (6, 3, 2, 'Descrição', 'V', NULL, 100, 'DESCRICAO', 1),
       (7, 3, 3, 'Descrição', 'C', NULL, NULL, '^FS', 0),
       (8, 4, 1, 'Peso', 'C', NULL, NULL, '^FO30,170^A0N,36,36^FDPeso líquido: ', 0),
       (9, 4, 2, 'Peso', 'V', '99990.000', 9, 'PESO_LIQUIDO', 1),
       (10, 4, 3, 'Peso', 'C', NULL, NULL, ' kg^FS', 0),
       (11, 5, 1, 'Produção', 'C', NULL, NULL, '^FO30,220^A0N,28,28^FDProdução: ', 0),
       (12, 5, 2, 'Produção', 'V', 'DD/MM/YYYY', 10, 'DATA_PRODUCAO', 1),
       (13, 5, 3, 'Produção', 'C', NULL, NULL, '^FS', 0),
       (14, 6, 1, 'Validade', 'C', NULL, NULL, '^FO420,220^A0N,28,28^FDValidade: ', 0),
       (15, 6, 2, 'Validade', 'V', 'DD/MM/YYYY', 10, 'DATA_VALIDADE', 1),
       (16, 6, 3, 'Validade', 'C', NULL, NULL, '^FS', 0),
       (17, 7, 1, 'Lote', 'C', NULL, NULL, '^FO30,260^A0N,28,28^FDLote: ', 0),
       (18, 7, 2, 'Lote', 'V', '9999990', 7, 'NUMERO_LOTE', 1),
       (19, 7, 3, 'Lote', 'C', NULL, NULL, '^FS', 0),
       (20, 8, 1, 'Caixa', 'C', NULL, NULL, '^FO60,320^BY3^BCN,160,Y,N,N^FD', 0),
       (21, 8, 2, 'Caixa', 'V', NULL, 30, 'NUMERO_CAIXA', 1),
       (22, 8, 3, 'Caixa', 'C', NULL, NULL, '^FS', 0),
       (23, 9, 1, 'Fim', 'C', NULL, NULL, '^XZ', 0);
