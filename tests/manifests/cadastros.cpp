/*
 * Seeds the registry rows shared by the manifest suites with one multi-statement call on the admin
 * connection. Rows go in parents first: the entities precede the carriers and drivers that name
 * them in id_entidade, and the weighing category precedes its weighings. The ids are fixed
 * literals that tests type in directly, so a suite adding rows of its own needs other ids.
 */
#include "cadastros.h"

#include "support/pg_test.h"

namespace ordax::test {

void insereCadastros(PGconn* admin) {
    // Company 1 must already exist, since an UPDATE that matches nothing passes silently. Its tax
    // number has the same digits as carrier 10's, but only the company's is punctuated.
    exec(admin, R"SQL(
UPDATE ordax_fis.empresa SET cgc = '01.234.567/0001-89' WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.entidade (id_entidade, descricao, ativa) VALUES
  (201, 'Propria', 1), (202, 'Externa', 1), (203, 'Inativa', 0), (204, 'Motorista', 1), (205, 'Motorista inativo', 0);
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, cgc, id_entidade) VALUES
  (10, 'Frota Propria', '01234567000189', 201), (11, 'Transportes Externos', '98.765.432/0001-10', 202),
  (12, 'Transportadora Inativa', '11.111.111/0001-11', 203), (13, 'Outro Emitente', '22.222.222/0001-22', 204);
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES
  (20, 'Motorista Ativo', 204), (22, 'Motorista Inativo', 205);
INSERT INTO ordax_fro.equipamento VALUES (100, 'CAMINHAO', 'ABC1D23', 'A'), (102, 'VELHO', 'OLD0A00', 'I');
INSERT INTO ordax_pec.categoria_pesagem VALUES (1, 'Expedicao', 1);
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem, data_criacao, tara, cancelado) VALUES
  (1, 1, 1, localtimestamp(0), 8000, 0), (2, 1, 1, localtimestamp(0), 8000, 1);
INSERT INTO ordax_fis.cte_pedido VALUES
  (1, 202, 'A', 100, 0), (2, 202, 'F', 100, 0), (3, 202, 'C', 100, 0), (4, 202, 'A', 100, 100), (5, 204, 'A', 100, 0);
INSERT INTO ordax_ven.armazem_exportacao VALUES (1, 'Armazem do Porto');
INSERT INTO ordax_ven.setor_entrega VALUES (1, 'S1', 'Setor Norte');
)SQL");
}

}  // namespace ordax::test
