-- A SIAI database of our own: the tables and columns this program reads
-- and writes, with field catalogues of plausible codes. Statements end with
-- a semicolon at the end of a line.

-- Annex 03: net current revenue, month by month. ESFERA: M municipal,
-- E state only (never imported), A both.
CREATE TABLE tabanexo03campos (
  CAMPO VARCHAR(10) NOT NULL PRIMARY KEY,
  DESCRICAO VARCHAR(255),
  ESFERA VARCHAR(1)
);
CREATE TABLE tabanexo03movimento (
  CAMPO VARCHAR(10) NOT NULL,
  ANOMES VARCHAR(6) NOT NULL,
  VALOR DOUBLE,
  PRIMARY KEY (CAMPO, ANOMES)
);

CREATE TABLE tabanexo05campos (CAMPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(255));
CREATE TABLE TABANEXO05MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  Campo INTEGER NOT NULL,
  em31dezanoanterior DOUBLE,
  bimanterior DOUBLE,
  bimatual DOUBLE,
  PRIMARY KEY (BimReferencia, Campo)
);

CREATE TABLE tabanexo06campos (CAMPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(255));
CREATE TABLE TABANEXO06MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  Campo INTEGER NOT NULL,
  atualizada DOUBLE,
  nobimestre DOUBLE,
  atebimanoatual DOUBLE,
  atebimanoatualrpnp DOUBLE,
  atebimanoanterior DOUBLE,
  atebimanoanteriorrpnp DOUBLE,
  PRIMARY KEY (BimReferencia, Campo)
);

CREATE TABLE TABANEXO07MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  SEQ INTEGER NOT NULL,
  codigo_poder VARCHAR(1),
  orgao VARCHAR(255),
  RPPInscritosExercAnt DOUBLE,
  RPPInscritosExercRef DOUBLE,
  RPPCancelados DOUBLE,
  RPPPagos DOUBLE,
  RPPAPagar DOUBLE,
  RPNPInscritosExercAnt DOUBLE,
  RPNPInscritos DOUBLE,
  RPNPCancelados DOUBLE,
  RPNPPagos DOUBLE,
  RPNPAPagar DOUBLE,
  PRIMARY KEY (BimReferencia, SEQ)
);

CREATE TABLE tabanexo12campos (CAMPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(255));
CREATE TABLE TABANEXO12MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  Campo INTEGER NOT NULL,
  inicial DOUBLE,
  previsao DOUBLE,
  ateobimestre DOUBLE,
  rpnp DOUBLE,
  porcentagem DOUBLE,
  PRIMARY KEY (BimReferencia, Campo)
);

CREATE TABLE TABANEXO15CAMPOS (CAMPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(255));
CREATE TABLE TABANEXO15MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  Campo INTEGER NOT NULL,
  ult12mes DOUBLE,
  restosaPagar DOUBLE,
  PRIMARY KEY (BimReferencia, Campo)
);

-- A catalogue field outside the import's range is written without Campo,
-- so the movement table has no key.
CREATE TABLE tabanexo16campos (CAMPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(255));
CREATE TABLE TABANEXO16MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  Campo INTEGER,
  SaldoExercAnt DOUBLE,
  SaldoAte1Quad DOUBLE,
  SaldoAte2Quad DOUBLE
);
CREATE INDEX IDX_TABANEXO16MOVIMENTO ON TABANEXO16MOVIMENTO (BimReferencia, Campo);

CREATE TABLE TABANEXO11MUNCAMPOS (
  Campo INTEGER NOT NULL PRIMARY KEY,
  TipoMovimento INTEGER,
  Descricao VARCHAR(255),
  Grupo BOOLEAN,
  Ordem INTEGER
);
CREATE TABLE TABANEXO11MOVIMENTO (
  BimReferencia VARCHAR(6) NOT NULL,
  Campo INTEGER NOT NULL,
  Inicial NUMERIC(19,4),
  Atualizada NUMERIC(19,4),
  NoBimestre NUMERIC(19,4),
  ateoBimestre NUMERIC(19,4),
  RPNP NUMERIC(19,4),
  Percentual NUMERIC(19,4),
  PRIMARY KEY (BimReferencia, Campo)
);

CREATE TABLE TABANEXO26EXTRATOS (
  idConta INTEGER NOT NULL,
  BimReferencia VARCHAR(6) NOT NULL,
  Banco VARCHAR(3),
  Agencia VARCHAR(50),
  Conta_Corrente VARCHAR(50),
  Descricao_Conta VARCHAR(50),
  Titular_Conta VARCHAR(255),
  PRIMARY KEY (idConta, BimReferencia)
);

-- ------------------------------------------------------------- catalogues

INSERT INTO tabanexo03campos VALUES ('1', 'RECEITAS CORRENTES (I)', 'A');
INSERT INTO tabanexo03campos VALUES ('11', 'Receita Tributária', 'A');
INSERT INTO tabanexo03campos VALUES ('116', 'IPTU', 'M');
INSERT INTO tabanexo03campos VALUES ('117', 'ITBI', 'M');
INSERT INTO tabanexo03campos VALUES ('118', 'ISS', 'M');
INSERT INTO tabanexo03campos VALUES ('119', 'IRRF', 'A');
INSERT INTO tabanexo03campos VALUES ('1191', 'Outras Receitas Tributárias', 'A');
INSERT INTO tabanexo03campos VALUES ('12', 'Receita de Contribuições', 'A');
INSERT INTO tabanexo03campos VALUES ('13', 'Receita Patrimonial', 'A');
INSERT INTO tabanexo03campos VALUES ('14', 'Receita Agropecuária', 'A');
INSERT INTO tabanexo03campos VALUES ('15', 'Receita Industrial', 'A');
INSERT INTO tabanexo03campos VALUES ('16', 'Receita de Serviços', 'A');
INSERT INTO tabanexo03campos VALUES ('17', 'Transferências Correntes', 'A');
INSERT INTO tabanexo03campos VALUES ('1705', 'Cota-Parte do FPE', 'E');
INSERT INTO tabanexo03campos VALUES ('1706', 'Cota-Parte do FPM', 'M');
INSERT INTO tabanexo03campos VALUES ('1707', 'Cota-Parte do ICMS', 'M');
INSERT INTO tabanexo03campos VALUES ('1708', 'Cota-Parte do IPVA', 'M');
INSERT INTO tabanexo03campos VALUES ('1709', 'Cota-Parte da CIDE', 'M');
INSERT INTO tabanexo03campos VALUES ('1710', 'Transferências da LC 87/1996', 'A');
INSERT INTO tabanexo03campos VALUES ('1711', 'Cota-Parte do IPI sobre Exportação', 'M');
INSERT INTO tabanexo03campos VALUES ('1712', 'Transferências do FUNDEB', 'A');
INSERT INTO tabanexo03campos VALUES ('1713', 'Outras Transferências Correntes', 'A');
INSERT INTO tabanexo03campos VALUES ('18', 'Outras Receitas Correntes', 'A');
INSERT INTO tabanexo03campos VALUES ('2', 'DEDUÇÕES (II)', 'A');
INSERT INTO tabanexo03campos VALUES ('21', 'Transferências Constitucionais e Legais', 'E');
INSERT INTO tabanexo03campos VALUES ('22', 'Contrib. do Servidor para o Plano de Previdência', 'A');
INSERT INTO tabanexo03campos VALUES ('23', 'Contrib. para o Custeio das Pensões Militares', 'A');
INSERT INTO tabanexo03campos VALUES ('24', 'Compensação Financ. entre Regimes Previdência', 'A');
INSERT INTO tabanexo03campos VALUES ('25', 'Dedução de Receita para Formação do FUNDEB', 'A');
INSERT INTO tabanexo03campos VALUES ('26', 'Outras Deduções', 'M');
INSERT INTO tabanexo03campos VALUES ('3', 'RECEITA CORRENTE LÍQUIDA (III) = (I - II)', 'A');

INSERT INTO tabanexo05campos VALUES (1, 'DÍVIDA CONSOLIDADA (I)');
INSERT INTO tabanexo05campos VALUES (2, 'DEDUÇÕES (II)');
INSERT INTO tabanexo05campos VALUES (3, 'Ativo Disponível');
INSERT INTO tabanexo05campos VALUES (4, 'Haveres Financeiros');
INSERT INTO tabanexo05campos VALUES (5, '(-) Restos a Pagar Processados');
INSERT INTO tabanexo05campos VALUES (6, 'DÍVIDA CONSOLIDADA LÍQUIDA (III) = (I - II)');
INSERT INTO tabanexo05campos VALUES (7, 'RECEITA DE PRIVATIZAÇÕES (IV)');
INSERT INTO tabanexo05campos VALUES (8, 'PASSIVOS RECONHECIDOS (V)');
INSERT INTO tabanexo05campos VALUES (9, 'DÍVIDA FISCAL LÍQUIDA (III + IV - V)');
INSERT INTO tabanexo05campos VALUES (10, 'RESULTADO NOMINAL');
INSERT INTO tabanexo05campos VALUES (11, 'Dívida Consolidada Previdenciária');
INSERT INTO tabanexo05campos VALUES (12, 'Passivo Atuarial');
INSERT INTO tabanexo05campos VALUES (13, 'Demais Dívidas Previdenciárias');
INSERT INTO tabanexo05campos VALUES (14, 'Deduções Previdenciárias');
INSERT INTO tabanexo05campos VALUES (15, 'Ativo Disponível do RPPS');
INSERT INTO tabanexo05campos VALUES (16, 'Investimentos do RPPS');
INSERT INTO tabanexo05campos VALUES (17, 'Haveres Financeiros do RPPS');
INSERT INTO tabanexo05campos VALUES (18, '(-) Restos a Pagar Processados do RPPS');
INSERT INTO tabanexo05campos VALUES (19, 'Dívida Consolidada Líquida Previdenciária');
INSERT INTO tabanexo05campos VALUES (20, 'Passivos Reconhecidos Previdenciários');
INSERT INTO tabanexo05campos VALUES (21, 'Dívida Fiscal Líquida Previdenciária');
INSERT INTO tabanexo05campos VALUES (22, 'Meta de Resultado Nominal Fixada na LDO');

INSERT INTO tabanexo06campos VALUES (1, 'RECEITAS CORRENTES (I)');
INSERT INTO tabanexo06campos VALUES (2, 'Receita Tributária');
INSERT INTO tabanexo06campos VALUES (3, 'IPTU');
INSERT INTO tabanexo06campos VALUES (4, 'ISS');
INSERT INTO tabanexo06campos VALUES (5, 'ITBI');
INSERT INTO tabanexo06campos VALUES (6, 'IRRF');
INSERT INTO tabanexo06campos VALUES (7, 'Outras Receitas Tributárias');
INSERT INTO tabanexo06campos VALUES (8, 'Receitas de Contribuições');
INSERT INTO tabanexo06campos VALUES (9, 'Receitas Previdenciárias');
INSERT INTO tabanexo06campos VALUES (10, 'Outras Receitas de Contribuições');
INSERT INTO tabanexo06campos VALUES (11, 'Receita Patrimonial Líquida');
INSERT INTO tabanexo06campos VALUES (12, 'Receita Patrimonial');
INSERT INTO tabanexo06campos VALUES (13, '(-) Aplicações Financeiras');
INSERT INTO tabanexo06campos VALUES (14, 'Transferências Correntes');
INSERT INTO tabanexo06campos VALUES (15, 'Demais Receitas Correntes');
INSERT INTO tabanexo06campos VALUES (16, 'Dívida Ativa');
INSERT INTO tabanexo06campos VALUES (17, 'Diversas Receitas Correntes');
INSERT INTO tabanexo06campos VALUES (18, 'RECEITAS PRIMÁRIAS CORRENTES (II)');
INSERT INTO tabanexo06campos VALUES (19, 'RECEITAS DE CAPITAL (III)');
INSERT INTO tabanexo06campos VALUES (20, 'Operações de Crédito (IV)');
INSERT INTO tabanexo06campos VALUES (21, 'Amortização de Empréstimos (V)');
INSERT INTO tabanexo06campos VALUES (22, 'Alienação de Bens (VI)');
INSERT INTO tabanexo06campos VALUES (23, 'Transferências de Capital');
INSERT INTO tabanexo06campos VALUES (24, 'Convênios');
INSERT INTO tabanexo06campos VALUES (25, 'Outras Transferências de Capital');
INSERT INTO tabanexo06campos VALUES (26, 'Outras Receitas de Capital');
INSERT INTO tabanexo06campos VALUES (27, 'RECEITAS PRIMÁRIAS DE CAPITAL (VII)');
INSERT INTO tabanexo06campos VALUES (28, 'RECEITA PRIMÁRIA TOTAL (VIII)');
INSERT INTO tabanexo06campos VALUES (29, 'DESPESAS CORRENTES (IX)');
INSERT INTO tabanexo06campos VALUES (30, 'Pessoal e Encargos Sociais');
INSERT INTO tabanexo06campos VALUES (31, 'Juros e Encargos da Dívida (X)');
INSERT INTO tabanexo06campos VALUES (32, 'Outras Despesas Correntes');
INSERT INTO tabanexo06campos VALUES (33, 'DESPESAS PRIMÁRIAS CORRENTES (XI)');
INSERT INTO tabanexo06campos VALUES (34, 'DESPESAS DE CAPITAL (XII)');
INSERT INTO tabanexo06campos VALUES (35, 'Investimentos');
INSERT INTO tabanexo06campos VALUES (36, 'Inversões Financeiras');
INSERT INTO tabanexo06campos VALUES (37, 'Concessão de Empréstimos (XIII)');
INSERT INTO tabanexo06campos VALUES (38, 'Aquisição de Título de Capital já Integralizado (XIV)');
INSERT INTO tabanexo06campos VALUES (39, 'Demais Inversões Financeiras');
INSERT INTO tabanexo06campos VALUES (40, 'Amortização da Dívida (XV)');
INSERT INTO tabanexo06campos VALUES (41, 'DESPESAS PRIMÁRIAS DE CAPITAL (XVI)');
INSERT INTO tabanexo06campos VALUES (42, 'RESERVA DE CONTINGÊNCIA (XVII)');
INSERT INTO tabanexo06campos VALUES (43, 'Restos a Pagar Não Processados Liquidados');

INSERT INTO tabanexo12campos VALUES (1, 'RECEITA DE IMPOSTOS LÍQUIDA (I)');
INSERT INTO tabanexo12campos VALUES (2, 'Impostos');
INSERT INTO tabanexo12campos VALUES (3, 'Multas, Juros de Mora e Outros Encargos dos Impostos');
INSERT INTO tabanexo12campos VALUES (4, 'Dívida Ativa dos Impostos');
INSERT INTO tabanexo12campos VALUES (5, 'Multas, Juros de Mora e Outros Encargos da Dívida Ativa');
INSERT INTO tabanexo12campos VALUES (6, 'RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)');
INSERT INTO tabanexo12campos VALUES (7, 'Cota-Parte FPM');
INSERT INTO tabanexo12campos VALUES (8, 'Cota-Parte ITR');
INSERT INTO tabanexo12campos VALUES (9, 'Cota-Parte IPVA');
INSERT INTO tabanexo12campos VALUES (10, 'Cota-Parte ICMS');
INSERT INTO tabanexo12campos VALUES (11, 'Cota-Parte IPI-Exportação');
INSERT INTO tabanexo12campos VALUES (12, 'Compensações Financeiras Provenientes de Impostos e Transferências');
INSERT INTO tabanexo12campos VALUES (13, 'TOTAL DAS RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (III)');
INSERT INTO tabanexo12campos VALUES (14, 'TRANSFERÊNCIAS DE RECURSOS DO SUS');
INSERT INTO tabanexo12campos VALUES (15, 'RECEITAS DE OPERAÇÕES DE CRÉDITO VINCULADAS À SAÚDE');
INSERT INTO tabanexo12campos VALUES (16, 'OUTRAS RECEITAS PARA FINANCIAMENTO DA SAÚDE');
INSERT INTO tabanexo12campos VALUES (17, 'DESPESAS CORRENTES');
INSERT INTO tabanexo12campos VALUES (18, 'Pessoal e Encargos Sociais');
INSERT INTO tabanexo12campos VALUES (19, 'Outras Despesas Correntes');
INSERT INTO tabanexo12campos VALUES (20, 'DESPESAS DE CAPITAL');
INSERT INTO tabanexo12campos VALUES (21, 'Investimentos');
INSERT INTO tabanexo12campos VALUES (22, 'TOTAL DAS DESPESAS COM SAÚDE (IV)');
INSERT INTO tabanexo12campos VALUES (23, 'DESPESAS COM SAÚDE NÃO COMPUTADAS (V)');
INSERT INTO tabanexo12campos VALUES (24, 'TOTAL DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (VI)');
INSERT INTO tabanexo12campos VALUES (25, 'PERCENTUAL DE APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE');

INSERT INTO TABANEXO15CAMPOS VALUES (1, 'DESPESA BRUTA COM PESSOAL (I)');
INSERT INTO TABANEXO15CAMPOS VALUES (2, 'Pessoal Ativo');
INSERT INTO TABANEXO15CAMPOS VALUES (3, 'Pessoal Inativo e Pensionistas');
INSERT INTO TABANEXO15CAMPOS VALUES (4, 'Outras Despesas de Pessoal decorrentes de Contratos de Terceirização');
INSERT INTO TABANEXO15CAMPOS VALUES (5, 'DESPESAS NÃO COMPUTADAS (II)');
INSERT INTO TABANEXO15CAMPOS VALUES (6, 'Indenizações por Demissão e Incentivos à Demissão Voluntária');
INSERT INTO TABANEXO15CAMPOS VALUES (7, 'Decorrentes de Decisão Judicial');
INSERT INTO TABANEXO15CAMPOS VALUES (8, 'Despesas de Exercícios Anteriores');
INSERT INTO TABANEXO15CAMPOS VALUES (9, 'Inativos e Pensionistas com Recursos Vinculados');
INSERT INTO TABANEXO15CAMPOS VALUES (10, 'REPASSES PREVIDENCIÁRIOS AO REGIME PRÓPRIO');
INSERT INTO TABANEXO15CAMPOS VALUES (11, 'Contribuições Patronais');
INSERT INTO TABANEXO15CAMPOS VALUES (12, 'DESPESA LÍQUIDA COM PESSOAL (III) = (I - II)');
INSERT INTO TABANEXO15CAMPOS VALUES (13, 'DESPESA TOTAL COM PESSOAL - DTP (IV)');
INSERT INTO TABANEXO15CAMPOS VALUES (14, 'RECEITA CORRENTE LÍQUIDA - RCL (V)');
INSERT INTO TABANEXO15CAMPOS VALUES (15, '% da DTP sobre a RCL (IV/V) * 100');
INSERT INTO TABANEXO15CAMPOS VALUES (16, 'LIMITE PRUDENCIAL');
INSERT INTO TABANEXO15CAMPOS VALUES (17, 'LIMITE LEGAL');

INSERT INTO tabanexo16campos VALUES (1, 'DÍVIDA CONSOLIDADA - DC (I)');
INSERT INTO tabanexo16campos VALUES (2, 'Dívida Mobiliária');
INSERT INTO tabanexo16campos VALUES (3, 'Dívida Contratual');
INSERT INTO tabanexo16campos VALUES (4, 'Interna');
INSERT INTO tabanexo16campos VALUES (5, 'Externa');
INSERT INTO tabanexo16campos VALUES (6, 'Precatórios posteriores a 05/05/2000 (inclusive)');
INSERT INTO tabanexo16campos VALUES (7, 'Operações de Crédito inferiores a 12 meses');
INSERT INTO tabanexo16campos VALUES (8, 'Parcelamento de Dívidas');
INSERT INTO tabanexo16campos VALUES (9, 'De Tributos');
INSERT INTO tabanexo16campos VALUES (10, 'De Contribuições Sociais - Previdenciárias');
INSERT INTO tabanexo16campos VALUES (11, 'De Contribuições Sociais - Demais Contribuições');
INSERT INTO tabanexo16campos VALUES (12, 'Do FGTS');
INSERT INTO tabanexo16campos VALUES (13, 'Outras Dívidas');
INSERT INTO tabanexo16campos VALUES (14, 'DEDUÇÕES (II)');
INSERT INTO tabanexo16campos VALUES (15, 'Ativo Disponível');
INSERT INTO tabanexo16campos VALUES (16, 'Haveres Financeiros');
INSERT INTO tabanexo16campos VALUES (17, '(-) Restos a Pagar Processados');
INSERT INTO tabanexo16campos VALUES (18, 'OBRIGAÇÕES NÃO INTEGRANTES DA DC');
INSERT INTO tabanexo16campos VALUES (19, 'Precatórios anteriores a 05/05/2000');
INSERT INTO tabanexo16campos VALUES (20, 'Insuficiência Financeira');
INSERT INTO tabanexo16campos VALUES (21, 'Depósitos');
INSERT INTO tabanexo16campos VALUES (22, 'Restos a Pagar Não Processados');
INSERT INTO tabanexo16campos VALUES (23, 'Antecipações de Receita Orçamentária - ARO');
INSERT INTO tabanexo16campos VALUES (24, 'Dívida Consolidada Líquida (DCL) (III) = (I - II)');
INSERT INTO tabanexo16campos VALUES (25, 'RECEITA CORRENTE LÍQUIDA - RCL');
INSERT INTO tabanexo16campos VALUES (26, '% da DC sobre a RCL (I/RCL)');
INSERT INTO tabanexo16campos VALUES (27, '% da DCL sobre a RCL (III/RCL)');
INSERT INTO tabanexo16campos VALUES (28, 'LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - 120%');
INSERT INTO tabanexo16campos VALUES (29, 'LIMITE DE ALERTA - 108%');
INSERT INTO tabanexo16campos VALUES (30, 'DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (IV)');
INSERT INTO tabanexo16campos VALUES (31, 'Passivo Atuarial');
INSERT INTO tabanexo16campos VALUES (32, 'Demais Dívidas');
INSERT INTO tabanexo16campos VALUES (33, 'DEDUÇÕES (V)');
INSERT INTO tabanexo16campos VALUES (34, 'Ativo Disponível do RPPS');
INSERT INTO tabanexo16campos VALUES (35, 'Investimentos do RPPS');
INSERT INTO tabanexo16campos VALUES (36, 'Haveres Financeiros do RPPS');
INSERT INTO tabanexo16campos VALUES (37, '(-) Restos a Pagar Processados do RPPS');
INSERT INTO tabanexo16campos VALUES (38, 'OBRIGAÇÕES NÃO INTEGRANTES DA DC DO RPPS');
INSERT INTO tabanexo16campos VALUES (39, 'DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI) = (IV - V)');

INSERT INTO TABANEXO11MUNCAMPOS VALUES (1, 1, 'RECEITA DE IMPOSTOS LÍQUIDA (I)', 1, 1);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (2, 1, 'Impostos', 0, 2);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (3, 1, 'Multas, Juros de Mora e Outros Encargos dos Impostos', 0, 3);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (4, 1, 'Dívida Ativa dos Impostos', 0, 4);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (5, 1, 'Multas, Juros de Mora e Outros Encargos da Dívida Ativa', 0, 5);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (6, 1, 'RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)', 1, 6);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (7, 1, 'Cota-Parte FPM', 0, 7);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (8, 1, 'Cota-Parte ICMS', 0, 8);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (9, 1, 'ICMS-Desoneração - LC 87/1996', 0, 9);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (10, 1, 'Cota-Parte IPI-Exportação', 0, 10);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (11, 1, 'Cota-Parte ITR', 0, 11);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (12, 1, 'Cota-Parte IPVA', 0, 12);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (13, 1, 'RECEITA BRUTA DE IMPOSTOS (III) = (I) + (II)', 1, 13);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (14, 2, 'RECEITAS DESTINADAS AO FUNDEB (IV)', 1, 14);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (15, 2, 'RECEITAS RECEBIDAS DO FUNDEB (V)', 1, 15);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (16, 2, 'Transferências de Recursos do FUNDEB', 0, 16);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (17, 2, 'Complementação da União ao FUNDEB', 0, 17);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (18, 2, 'Receita de Aplicação Financeira dos Recursos do FUNDEB', 0, 18);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (19, 2, 'RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (VI) = (V) - (IV)', 1, 19);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (20, 3, 'PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO', 1, 20);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (21, 3, 'Com Educação Infantil', 0, 21);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (22, 3, 'Com Ensino Fundamental', 0, 22);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (23, 3, 'OUTRAS DESPESAS', 1, 23);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (24, 3, 'Com Educação Infantil', 0, 24);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (25, 3, 'Com Ensino Fundamental', 0, 25);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (26, 3, 'TOTAL DAS DESPESAS DO FUNDEB (VII)', 1, 26);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (27, 4, 'IMPOSTOS E TRANSFERÊNCIAS DESTINADOS À MDE (VIII)', 1, 27);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (28, 4, 'TOTAL DAS DESPESAS COM MDE (IX)', 1, 28);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (29, 4, 'TOTAL DAS DESPESAS PARA FINS DE LIMITE (X)', 1, 29);
INSERT INTO TABANEXO11MUNCAMPOS VALUES (30, 4, 'PERCENTUAL DE APLICAÇÃO EM MDE ((X) / (III) x 100)', 1, 30);
