-- Demo plant: stop categories with their motives; stops are opened after
-- five idle minutes (stop control itself stays off until switched on in the
-- production parameters).
INSERT OR IGNORE INTO KORVA_PCP.CATEGORIA_PARADA (ID_CATEGORIA_PARADA, DESCRICAO)
VALUES (1, 'Manutenção'), (2, 'Falta de matéria-prima'), (3, 'Pausa'), (4, 'Limpeza');

INSERT OR IGNORE INTO KORVA_PCP.CATEGORIA_PARADA_MOTIVO (ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO, ID_CATEGORIA_PARADA)
VALUES (11, 'Balança com defeito', 1), (12, 'Impressora com defeito', 1), (13, 'Esteira parada', 1),
       (21, 'Aguardando carcaças', 2), (22, 'Aguardando embalagens', 2),
       (31, 'Café', 3), (32, 'Almoço', 3), (33, 'Ginástica laboral', 3),
       (41, 'Higienização da linha', 4);

UPDATE KORVA_PCP.PARAMETROS SET TEMPO_OCIOSO_CTRL_PARADAS = 5 WHERE CODIGO_EMPRESA = 1 AND TEMPO_OCIOSO_CTRL_PARADAS IS NULL;
