// The manifest row as the list and the editor read and save it: the list's statements and the
// dataset's handlers, which hand the rules (regras_romaneio.h) what they need of this screen.
#include "manifests/consulta_sefaz_liberacao.h"
#include "manifests/regras_romaneio.h"
#include "manifests/romaneio_sql.h"
#include "manifests/tf_romaneio.h"

namespace ordax::manifests {

namespace {

// The manifest rules' view of the list and of its editor.
class ContextoDaLista : public ContextoRomaneio {
  public:
    // Holds only a reference and copies nothing, so each call reads the list and its editor as
    // they stand at that moment. The list must outlive this object.
    explicit ContextoDaLista(TF_Romaneio& lista) : lista_(lista) {}
    db::Value empresaEscolhida() const override { return lista_.empresaEscolhida(); }
    db::Value parametroEmpresa(const char* coluna) const override { return lista_.campoEmpresa(coluna); }
    QString legendaLiberacao() const override { return lista_.F_Romaneio_Detalhe().legendaLiberacao(); }
    // True only for the step from not released to released: 0 then 1 gives true, while 1 then 1
    // (already released) and 1 then 0 (release undone) give false.
    bool liberando() const override { return lista_.LiberadoOld == 0 && lista_.LiberadoNew == 1; }
    bool ctePedidoVisivel() const override { return lista_.F_Romaneio_Detalhe().ctePedidoVisivel(); }
    QString textoTransportadora() const override { return lista_.F_Romaneio_Detalhe().textoTransportadora(); }
    void focaLacre() override { lista_.F_Romaneio_Detalhe().focaLacre(); }
    void focaCtePedido() override { lista_.F_Romaneio_Detalhe().focaCtePedido(); }
    std::unique_ptr<ConsultaSefazLiberacao> consultaSefaz() override { return criaConsultaSefaz(&lista_); }

  private:
    TF_Romaneio& lista_;
};

}  // namespace

void TF_Romaneio::montaConsultas() {
    preparaRomaneios(Q_Romaneio, Upd_Romaneio);
    // The handlers capture this, so they are valid only while this list object exists.
    Q_Romaneio.afterInsert = [this](db::Dataset&) { Q_RomaneioAfterInsert(); };
    Q_Romaneio.beforePost = [this](db::Dataset&) { Q_RomaneioBeforePost(); };
    Q_Romaneio.beforeDelete = [this](db::Dataset&) { Q_RomaneioBeforeDelete(); };
    Q_Romaneio.afterOpen = [this](db::Dataset&) { Q_RomaneioAfterOpen(); };
    Q_Romaneio.afterScroll = [this](db::Dataset&) { Q_RomaneioAfterScroll(); };
    DS_Romaneio.setDataset(&Q_Romaneio);

    Q_Empresa.name = "Q_Empresa";
    // The inner join drops a company that has no parametros row. The label pads the code to two
    // digits and keeps to_char's sign space, so code 7 reads "( 07) " before the name; a code
    // above 99 would show as ##. Sorting uses the qualified e.razao_social, so order follows the
    // plain name, not the prefixed label.
    Q_Empresa.sql() =
        "/*PRG # 4232*/\n"
        "SELECT e.codigo_empresa,\n"
        "       concat('(', to_char(e.codigo_empresa, '09'), ') ', e.razao_social) AS razao_social,\n"
        "       e.ramo_atividade, p.utiliza_monitoramento_viagem,\n"
        "       CASE WHEN p.layout_integracao = 'R' THEN 'Ravex' ELSE p.layout_integracao END AS "
        "descricao_titulo_integ,\n"
        "       p.caminho_exportacao_xml, p.integra_safe_trace, COALESCE(p.versao_xml_nfe, '3.10') AS "
        "versao_xml_nfe,\n"
        "       COALESCE(p.ativar_integracao_multi_cte, 0) AS ativar_integracao_multi_cte\n"
        "  FROM ordax_fis.empresa e\n"
        "  JOIN ordax_ven.parametros p ON p.codigo_empresa = e.codigo_empresa\n"
        " WHERE ordax.permissao_empresa(e.codigo_empresa) = 1\n"
        " ORDER BY e.razao_social";
}

void TF_Romaneio::Q_RomaneioAfterOpen() {
    // The lookup may find no such column, in which case the format is skipped.
    if (db::Field* f = Q_Romaneio.findField("VALOR_FRETE")) f->setDisplayFormat("##,##0.00");
}

void TF_Romaneio::Q_RomaneioAfterInsert() {
    ContextoDaLista tela(*this);
    RegrasRomaneio(Q_Romaneio, tela).preencheNovo();
    // Clears the flags left by the row shown before; otherwise an old 1 in LiberadoOld would keep
    // liberando() false when the new row is released.
    LiberadoOld = LiberadoNew = 0;
}

void TF_Romaneio::Q_RomaneioBeforePost() {
    // The rules see the release through liberando(), so LiberadoOld and LiberadoNew must be up to
    // date before the post starts.
    ContextoDaLista tela(*this);
    RegrasRomaneio(Q_Romaneio, tela).validaGravacao();
}

void TF_Romaneio::Q_RomaneioBeforeDelete() {
    ContextoDaLista tela(*this);
    RegrasRomaneio(Q_Romaneio, tela).validaExclusao();
}

}  // namespace ordax::manifests
