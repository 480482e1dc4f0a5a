-- The production date of the labels: the slaughter destination that takes
-- the production date from the slaughter date and switches piece control
-- on, and the users who may change the date printed.
ALTER TABLE KORVA_PEC.DESTINO_ABATE ADD UTILIZA_CONTROLE_PECA NUMBER DEFAULT 0;
ALTER TABLE KORVA_PEC.DESTINO_ABATE ADD DATA_PRODUCAO_DATA_ABATE NUMBER DEFAULT 0;
ALTER TABLE KORVA_RH.FUNCIONARIO ADD PERMITE_ALTERAR_DATA_IMPRESSA NUMBER DEFAULT 0;
