-- The server engine's own objects, created before the schema scripts: the
-- host's schemas, the extensions that give most of the host's dialect, the
-- plant's users and settings, the dialect functions the server lacks and
-- the host packages the plug-in calls. Every name a package call uses is
-- SCHEMA.PACKAGE__ROUTINE (the dialect rewrite writes the call so).
-- Session state (the company, national-language settings, package
-- variables) lives in settings of the connection ("hostdb.*").

CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;

CREATE SCHEMA IF NOT EXISTS hostdb;
CREATE SCHEMA IF NOT EXISTS korva;
CREATE SCHEMA IF NOT EXISTS korva_pcp;
CREATE SCHEMA IF NOT EXISTS korva_ven;
CREATE SCHEMA IF NOT EXISTS korva_mat;
CREATE SCHEMA IF NOT EXISTS korva_pec;
CREATE SCHEMA IF NOT EXISTS korva_fis;
CREATE SCHEMA IF NOT EXISTS korva_rh;
CREATE SCHEMA IF NOT EXISTS korva_fin;

-- The plant's users: server roles (their passwords are the server's), with
-- the rights the list screens ask for.
CREATE TABLE IF NOT EXISTS hostdb.users (
  username VARCHAR(63) PRIMARY KEY,
  no_insert NUMERIC DEFAULT 0,
  no_update NUMERIC DEFAULT 0,
  no_delete NUMERIC DEFAULT 0);

-- Passwords of application roles (SET ROLE ... IDENTIFIED BY), as bcrypt
-- hashes of the digest the client sends.
CREATE TABLE IF NOT EXISTS hostdb.role_passwords (
  role VARCHAR(63) PRIMARY KEY,
  password_hash TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS hostdb.settings (
  name VARCHAR(60) PRIMARY KEY,
  value VARCHAR(400));

CREATE OR REPLACE VIEW public.all_users AS
SELECT u.username, r.oid::bigint::numeric AS user_id
FROM hostdb.users u JOIN pg_catalog.pg_roles r ON r.rolname = u.username;
GRANT SELECT ON public.all_users TO "KORVA_USER";

-- SYSDATE: the server's clock to the second, shifted by the plant's clock
-- offset.
CREATE OR REPLACE FUNCTION hostdb.sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT (date_trunc('second', clock_timestamp())::timestamp
          + make_interval(secs => coalesce((SELECT value::numeric FROM hostdb.settings WHERE name = 'CLOCK_OFFSET'), 0)::double precision))::timestamp(0)
$$;

CREATE OR REPLACE FUNCTION hostdb.nextval(sequence_name text) RETURNS numeric LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass(sequence_name) IS NULL THEN
    RAISE EXCEPTION 'ORA-02289: sequence does not exist';
  END IF;
  RETURN pg_catalog.nextval(sequence_name::regclass);
END $$;

CREATE OR REPLACE FUNCTION hostdb.currval(sequence_name text) RETURNS numeric LANGUAGE plpgsql AS $$
BEGIN
  RETURN pg_catalog.currval(sequence_name::regclass);
EXCEPTION WHEN object_not_in_prerequisite_state OR undefined_table THEN
  RAISE EXCEPTION 'ORA-08002: sequence %.CURRVAL is not yet defined in this session', upper(sequence_name);
END $$;

-- TO_CHAR of a number: the mask's D and G print the session's decimal and
-- group characters; a third argument NLS_NUMERIC_CHARACTERS = 'dg' names
-- them for this call, and then the mask's period and comma print them too.
CREATE OR REPLACE FUNCTION hostdb.to_char(v numeric, fmt text DEFAULT NULL, nls text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  dec text := coalesce(nullif(current_setting('hostdb.decimal', true), ''), '.');
  grp text := coalesce(nullif(current_setting('hostdb.group', true), ''), ',');
  chars text[];
  r text;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  IF fmt IS NULL THEN
    RETURN replace(trim_scale(v)::text, '.', dec);
  END IF;
  IF nls IS NOT NULL THEN
    chars := regexp_match(nls, 'NLS_NUMERIC_CHARACTERS\s*=\s*''(.)(.)''', 'i');
    IF chars IS NOT NULL THEN
      dec := chars[1];
      grp := chars[2];
      fmt := translate(fmt, '.,', 'DG');
    END IF;
  END IF;
  r := pg_catalog.to_char(v, fmt);
  IF position('#' in r) > 0 THEN -- the number does not fit: the whole width
    RETURN repeat('#', length(regexp_replace(fmt, '^FM', '', 'i')) + 1);
  END IF;
  IF upper(fmt) ~ '[DG]' THEN
    r := translate(r, '.,', dec || grp);
  END IF;
  RETURN r;
END $$;

CREATE OR REPLACE FUNCTION hostdb.to_char(v double precision, fmt text DEFAULT NULL, nls text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT hostdb.to_char(v::numeric, fmt, nls) $$;

CREATE OR REPLACE FUNCTION hostdb.to_char(v timestamp, fmt text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT pg_catalog.to_char(v, coalesce(fmt, 'DD/MM/YY')) $$;

CREATE OR REPLACE FUNCTION hostdb.to_char(v text, fmt text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT v $$;

-- SET ROLE name IDENTIFIED BY password: the client sends a digest of the
-- password, never the password.
CREATE OR REPLACE FUNCTION hostdb.set_role(role_name text, digest text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = hostdb, public, pg_catalog AS $$
DECLARE
  stored text;
BEGIN
  SELECT password_hash INTO stored FROM hostdb.role_passwords WHERE role = upper(role_name);
  IF stored IS NULL OR crypt(digest, stored) <> stored THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', upper(role_name);
  END IF;
END $$;

-- KORVA.SET_NLS_PARAMETERS: the ERP works with Brazilian numbers.
CREATE OR REPLACE FUNCTION korva.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('hostdb.decimal', ',', false), set_config('hostdb.group', '.', false);
END $$;

CREATE OR REPLACE FUNCTION korva.pkg_korva__set_empresa(company numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('hostdb.empresa', company::text, false);
END $$;

CREATE OR REPLACE FUNCTION korva.pkg_korva__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT trunc(coalesce(nullif(current_setting('hostdb.empresa', true), ''), '1')::numeric)
$$;

-- The rights of the session's user on list screens: 1 when refused.
CREATE OR REPLACE FUNCTION korva.pkg_korva__get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT no_insert FROM hostdb.users WHERE username = session_user), 0)
$$;
CREATE OR REPLACE FUNCTION korva.pkg_korva__get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT no_update FROM hostdb.users WHERE username = session_user), 0)
$$;
CREATE OR REPLACE FUNCTION korva.pkg_korva__get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT no_delete FROM hostdb.users WHERE username = session_user), 0)
$$;

-- KORVA.PERMISSAO_EMPRESA(company): 1 when the session's user may work for
-- the company (KORVA.USUARIO_EMPRESA).
CREATE OR REPLACE FUNCTION korva.permissao_empresa(company numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM korva.usuario_empresa
                           WHERE upper(usuario) = session_user AND codigo_empresa = company) THEN 1 ELSE 0 END;
END $$;

-- KORVA.PKG_ERRO.MENSAGEM_ERRO(error text): the user text the ERP keeps for
-- the error's code in KORVA.MENSAGEM_ERRO, else the error's first line
-- without its technical code; a text without a code comes back whole.
CREATE OR REPLACE FUNCTION korva.pkg_erro__mensagem_erro(error text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  code text[];
  message text;
BEGIN
  code := regexp_match(error, '\m([A-Z]{2,4}-\d{4,5})\s*:\s*');
  IF code IS NULL THEN
    RETURN error;
  END IF;
  SELECT mensagem INTO message FROM korva.mensagem_erro WHERE codigo = code[1];
  IF coalesce(message, '') <> '' THEN
    RETURN message;
  END IF;
  RETURN trim(regexp_replace(split_part(error, E'\n', 1), '^.*?\m[A-Z]{2,4}-\d{4,5}\s*:\s*', ''));
END $$;

-- "Iniciada" while the order has an open hour record running ('A') or
-- stopped ('S'), else "Não Iniciada".
CREATE OR REPLACE FUNCTION korva_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(order_id numeric)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM korva_pcp.historico_horas_tabela_pcp
                           WHERE id_tabela_pcp = order_id AND situacao IN ('A', 'S') AND data_fim IS NULL)
              THEN 'Iniciada' ELSE 'Não Iniciada' END;
END $$;

-- Whether the current shift sees the order: the plant keeps no shifts, so
-- every order is visible (null).
CREATE OR REPLACE FUNCTION korva_pcp.pkg_linha_producao__visualizaopturno(order_id numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT NULL::numeric $$;

CREATE OR REPLACE FUNCTION korva_ven.pkg_layout_exp__setar_data_utilizacao(layout numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE korva_ven.layout_exp SET data_utilizacao = hostdb.sysdate() WHERE id_layout_exp = layout;
END $$;

-- The port a scale was found on becomes the scale item's port.
CREATE OR REPLACE FUNCTION korva_pcp.pkg_parametro_balanca_item__setar_porta_serial_balanca(item numeric, port text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE korva_pcp.parametro_balanca_item SET porta = port WHERE id_parametro_balanca_item = item;
END $$;

-- What the packaging of one box of the product weighs when it holds that
-- many pieces: its box, its collective packaging and the individual
-- packaging of each piece; an unknown product has no weight (null).
CREATE OR REPLACE FUNCTION korva_ven.peso_bruto_produto(product numeric, pieces numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  weight numeric;
BEGIN
  SELECT coalesce(e.peso, 0) + coalesce(p.embalagem_coletiva, 0) + greatest(pieces, 0) * coalesce(p.embalagem_individual, 0)
    INTO weight
    FROM korva_ven.produto p LEFT JOIN korva_ven.embalagem e ON e.id_embalagem = p.id_embalagem
   WHERE p.sequencial_produto = product;
  RETURN weight;
END $$;

-- An order none of whose items is open any more is concluded too, its
-- running or stopped hour record ended.
CREATE OR REPLACE FUNCTION korva_pcp.pkg_tabela_pcp__encerra_ordem_producao(order_id numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  now_ timestamp(0) := hostdb.sysdate();
BEGIN
  UPDATE korva_pcp.tabela_pcp SET situacao = 'C', data_encerramento = now_
   WHERE id_tabela_pcp = order_id AND coalesce(situacao, 'A') <> 'C'
     AND EXISTS (SELECT 1 FROM korva_pcp.item_tabela_pcp i WHERE i.id_tabela_pcp = order_id)
     AND NOT EXISTS (SELECT 1 FROM korva_pcp.item_tabela_pcp i
                      WHERE i.id_tabela_pcp = order_id AND coalesce(i.situacao, 'A') <> 'C');
  IF FOUND THEN
    UPDATE korva_pcp.historico_horas_tabela_pcp SET data_fim = now_ WHERE id_tabela_pcp = order_id AND data_fim IS NULL;
  END IF;
END $$;

-- KORVA_PCP.PKG_LOTE_ENTRADA: while a print is being cancelled the entry
-- lot's delete trigger records the lot and the reason.
CREATE OR REPLACE FUNCTION korva_pcp.pkg_lote_entrada__set_cancelando_impressao(value numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('hostdb.v_cancelando_impressao', coalesce(value::text, ''), false);
END $$;

CREATE OR REPLACE FUNCTION korva_pcp.pkg_lote_entrada__set_motivo_nao_impressao(value text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('hostdb.v_motivo_nao_impressao', coalesce(value, ''), false);
END $$;

CREATE OR REPLACE FUNCTION korva_pcp.pkg_lote_entrada__v_cancelando_impressao() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('hostdb.v_cancelando_impressao', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION korva_pcp.pkg_lote_entrada__v_motivo_nao_impressao() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('hostdb.v_motivo_nao_impressao', true), '')
$$;

-- KORVA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO(lot): the lot's
-- manufacturing processes go.
CREATE OR REPLACE FUNCTION korva_pcp.pkg_lote_entrada__apagar_processos_fabricacao(lote numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM korva_pcp.processo_fabricacao_lote WHERE id_lote_entrada = lote;
END $$;

-- KORVA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA(lot, motive): the lot's
-- reversal is recorded (who, when, why). Without the production workflow
-- (CONFIG_KORVA.UTILIZA_WF_PRODUCAO 0) the lot is reversed at once; with it
-- the reversal waits for approval and the lot stays as it is. A lot already
-- reversed, or waiting, is refused; so is a lot that does not exist.
CREATE OR REPLACE FUNCTION korva_pcp.pkg_lote_entrada__estorna_lote_entrada(lote numeric, motivo numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  caixa text;
  estornado boolean;
  workflow numeric;
BEGIN
  SELECT l.numero_caixa,
         coalesce(l.estorno, 0) <> 0
         OR EXISTS (SELECT 1 FROM korva_pcp.estorno_lote_entrada e WHERE e.id_lote_entrada = l.id_lote_entrada)
    INTO caixa, estornado
    FROM korva_pcp.lote_entrada l WHERE l.id_lote_entrada = lote;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Lote de entrada % não encontrado!', lote;
  END IF;
  IF estornado THEN
    RAISE EXCEPTION 'A Etiqueta % já passou pelo Estorno!', caixa;
  END IF;
  SELECT coalesce(max(utiliza_wf_producao), 0) INTO workflow FROM korva.config_korva;
  IF workflow = 0 THEN
    UPDATE korva_pcp.lote_entrada SET estorno = 1 WHERE id_lote_entrada = lote;
  END IF;
  INSERT INTO korva_pcp.estorno_lote_entrada (id_lote_entrada, id_motivo_estorno, usuario, data_estorno, situacao)
  VALUES (lote, motivo, session_user, hostdb.sysdate(), CASE WHEN workflow = 0 THEN 'E' ELSE 'P' END);
END $$;

-- The accounting triggers leave their inconsistencies themselves; recording
-- them is already done and clearing the package state has nothing to clear.
CREATE OR REPLACE FUNCTION korva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$ SELECT $$;
CREATE OR REPLACE FUNCTION korva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$ SELECT $$;

-- The server's job catalogue: KORVA.PKG_NOTIFICACAO creates and drops its
-- rows; a job runs WHAT at NEXT_DATE, then again at INTERVAL.
CREATE TABLE IF NOT EXISTS public.dba_jobs (
  job NUMERIC PRIMARY KEY,
  log_user VARCHAR(63),
  last_date TIMESTAMP(0),
  next_date TIMESTAMP(0),
  "interval" VARCHAR(200),
  what VARCHAR(4000));

-- KORVA.CONVERTE_NUMERO_EM_HORAS(fraction of a day): the time of day as
-- "HH:MM" (0.5625 is "13:30"); null for null.
CREATE OR REPLACE FUNCTION korva.converte_numero_em_horas(valor numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT lpad((round(valor * 1440)::bigint / 60)::text, 2, '0') || ':'
         || lpad((round(valor * 1440)::bigint % 60)::text, 2, '0')
$$;

-- KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(job, next date, interval,
-- what): submits the job under its number; a number already taken is
-- refused.
CREATE OR REPLACE FUNCTION korva.pkg_notificacao__criar_job_notificacao(p_job numeric, p_next_date timestamp,
                                                                         p_interval text, p_what text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.dba_jobs (job, log_user, next_date, "interval", what)
  VALUES (p_job, session_user, p_next_date, p_interval, p_what);
END $$;

-- KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(job): removes the job; a number
-- that is no job fails with the server's error.
CREATE OR REPLACE FUNCTION korva.pkg_notificacao__drop_job_notificacao(p_job numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM public.dba_jobs WHERE job = p_job;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-23421: job number % is not a job in the job queue', p_job;
  END IF;
END $$;

-- KORVA_PCP.PKG_PALLET.ALOCAR_PALLET(pallet, address, chamber): places the
-- pallet at a warehouse address: the pallet keeps the address, the chamber
-- (the address's own when none is given) and the moment it was placed. An
-- address or a pallet that does not exist is refused.
CREATE OR REPLACE FUNCTION korva_pcp.pkg_pallet__alocar_pallet(p_id_pallet numeric, p_id_endereco numeric,
                                                               p_id_camara numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  camara_endereco numeric;
BEGIN
  SELECT id_camara INTO camara_endereco FROM korva_mat.endereco_almoxarifado
   WHERE id_endereco_almoxarifado = p_id_endereco;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-20001: Endereço de almoxarifado % não cadastrado!', coalesce(p_id_endereco::text, '');
  END IF;
  UPDATE korva_pcp.pallet SET id_endereco_almoxarifado = p_id_endereco,
         id_camara = coalesce(p_id_camara, camara_endereco), data_enderecamento = hostdb.sysdate()
   WHERE id_pallet = p_id_pallet;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-20002: Pallet % não encontrado!', coalesce(p_id_pallet::text, '');
  END IF;
END $$;
