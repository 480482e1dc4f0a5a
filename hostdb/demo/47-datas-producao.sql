-- Demo plant: production dates up to three days around the server's date.
UPDATE KORVA_PCP.PARAMETROS SET DIAS_LIMITE_PRODUCAO = 3
 WHERE CODIGO_EMPRESA = 1 AND DIAS_LIMITE_PRODUCAO IS NULL;
