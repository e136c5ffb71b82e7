// The host program's freight list printing through the module library it loaded: documents
// selected in the grid as a user selects them, one page each on either layout, in the preview, to
// a file, and an error in the middle of a job.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/textprint/text_preview.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"
#include "tf_fretes_ctrc.h"

using namespace ordax;
using namespace ordax::test;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// Rows of the list (by number): 11 ordinary parties, cash title, sender pays, two-paragraph
// observation; 12 rural sender, recipient without delivery address, no title (cash), recipient
// pays; 13 rural recipient without delivery address, bank-slip title, sender pays; and a note with
// no number, volumes or weights, bank slip, recipient pays (listed last).
const char* const kDados = R"SQL(
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (71, 'A VISTA', 'AV'), (72, 'BOLETO', 'BL');
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, id_especie_cobranca, valor) VALUES (701, 71, 10), (703, 72, 10), (704, 72, 5), (705, 71, 5);
INSERT INTO ordax_fin.relacionamento_titulo_receber (id_titulo_receber, sequencial_nota_saida) VALUES
  (701, 901), (703, 903), (704, 904), (705, 904);
INSERT INTO ordax_fis.propriedade_rural (id_propriedade, nome, cidade, uf, cpf_cnpj, cpf_proprietario, inscricao_produtor) VALUES
  (1, 'FAZENDA SANTA LUZIA', 'BARRETOS', 'SP', NULL, '123.456.789-09', 'PR-45871'),
  (2, 'SITIO BOA ESPERANCA', 'ARACATUBA', 'SP', '45.678.901/0001-23', '987.654.321-00', 'PR-99120');
INSERT INTO ordax_fis.conhecimento_frete (sequencial_ctrc, codigo_empresa, numero_ctrc, situacao, data_emissao,
    codigo_natureza_operacao, descricao_natureza, nome_remetente, propriedade_rural_remetente, id_propriedade_remetente,
    end_remetente, cid_remetente, uf_remetente, cpf_cnpj_remetente, rg_insc_remetente, nome_destinatario,
    propriedade_rural_destinatario, id_propriedade_destinatario, endereco_destinatario, cidade_destinatario,
    uf_destinatario, end_destin, cid_destin, uf_destin, cpf_cnpj_destinatario, rg_insc_destinatario,
    nome_consignatario, endereco_consignatario, cidade_consignatario, uf_consignatario, quempaga,
    peso_frete, valor_subtotal, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros, valor_total,
    base_calculo, aliquota, valor_icms, qtde_volumes, especie, peso_fatura, m3_litros, total_fatura,
    nota_saida_transportada, observacao, razao_social_transportadora, endereco_transportadora, cidade_transportadora,
    cgc_transportadora, telefone_transportadora, nome_motorista, cnh_motorista, rg_motorista, fone_motorista,
    cpf_motorista, placa, placa_carreta, cidade_placa, sequencial_nota_saida_frete) VALUES
  (1, 1, 11, 'P', DATE '2026-12-15', '5353', 'PRESTACAO DE SERVICO', 'FRIGORIFICO MODELO', 0, NULL,
   'ROD SP-326 KM 12', 'BARRETOS', 'SP', '01.234.567/0001-89', '123.456', 'MERCADO BOM PRECO', 0, NULL,
   'AV PAULISTA 1500', 'SAO PAULO', 'SP', 'RUA DA MOOCA 10', 'SANTO ANDRE', 'RJ', '11.222.333/0001-44', '110.220',
   'CENTRAL NORTE', 'RUA DOS ARMAZENS 200', 'GUARULHOS', 'SP', 0,
   12480.5, 1850, 25, 40, 62.4, 7.5, 1977.4, 1977.4, 12, 237.29, 620, 'CAIXAS', 12480.5, 38.5, 148920, 50211,
   '  CARGA RESFRIADA' || chr(13) || chr(10) || 'MANTER A 4 GRAUS  ', 'TRANSPORTES EXTERNOS', 'RUA DAS CARRETAS 77',
   'BARRETOS', '98.765.432/0001-10', '(17) 3322-1100', 'JOSE DA SILVA', 'CNH123', 'RG-12', '(17) 9911-2233',
   '111.222.333-44', 'ABC1D23', 'CRT4E56', 'BARRETOS', 901),
  (2, 1, 12, 'P', DATE '2026-12-16', '6353', 'GADO EM PE', 'FAZENDA DO REMETENTE', 1, 1, 'NAO IMPRIME', 'NAO', 'XX',
   'NAO', 'NAO', 'FRIGORIFICO MODELO', 0, NULL, NULL, NULL, NULL, 'ROD SP-326 KM 12', 'BARRETOS', 'SP',
   '01.234.567/0001-89', '123.456', NULL, NULL, NULL, NULL, 1,
   18000, 3120.4, 0, 0, 0, 0, 3120.4, 0, 0, 0, 40, 'CABECAS', 18000, NULL, 96000, NULL, 'GADO', 'TRANSPORTES EXTERNOS',
   NULL, NULL, NULL, NULL, 'ANTONIO', NULL, NULL, NULL, NULL, 'GAD7F89', NULL, NULL, 902),
  (3, 1, 13, 'P', DATE '2026-12-17', '6353', 'GADO EM PE', 'FRIGORIFICO MODELO', 0, NULL, 'ROD SP-326 KM 12',
   'BARRETOS', 'SP', '01.234.567/0001-89', '123.456', 'SITIO DO DESTINATARIO', 1, 2, NULL, NULL, NULL, 'NAO IMPRIME',
   'NAO', 'XX', 'NAO', 'NAO', NULL, NULL, NULL, NULL, 0,
   9000, 1400, 0, 0, 0, 35, 1435, 0, 0, 0, 20, 'CABECAS', 9000, NULL, 41000, NULL, NULL, 'FROTA PROPRIA', NULL,
   NULL, NULL, NULL, 'CARLOS', NULL, NULL, NULL, NULL, 'FRT1A11', NULL, NULL, 903),
  (4, 1, NULL, 'P', DATE '2026-12-17', '5353', 'SEM NUMEROS', 'FRIGORIFICO MODELO', 0, NULL, 'ROD SP-326 KM 12',
   'BARRETOS', 'SP', NULL, NULL, 'MERCADO BOM PRECO', 0, NULL, 'AV PAULISTA 1500', 'SAO PAULO', 'SP', NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 1,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 904);
INSERT INTO ordax_fis.conhecimento_frete (sequencial_ctrc, codigo_empresa, numero_ctrc, situacao, data_emissao,
    nome_remetente) VALUES
  (5, 1, 9, 'I', DATE '2026-12-16', 'JA IMPRESSO'), (6, 1, 8, 'C', DATE '2026-12-16', 'CANCELADO'),
  (7, 1, 7, 'P', DATE '2026-11-01', 'FORA DO PERIODO');
)SQL";

// The library handle and the entry points looked up in it by name. All start as null and are
// filled once per suite; the clean-up tests handle and libExit before use, because loading may
// have stopped halfway.
struct Modulo {
    void* handle = nullptr;
    host_api::DBSyncFn dbSync = nullptr;
    host_api::FreightPrintFn palvreno = nullptr;
    host_api::FreightPrintFn tormelo = nullptr;
    host_api::LibExitFn libExit = nullptr;
};

// Runs the host's list form against the loaded module, with both working on the one PostgreSQL
// session host_. A test usually opens the list with abre, picks rows with seleciona, and prints
// with imprime or a direct click on a layout button. Answers for the preview and the error form
// must be queued before that click, because the forms open while it is being handled. The module,
// the sessions and the seeded documents are shared by the suite; the list and the script belong to
// one test.
class FreightList : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qtApp();
        admin_ = connectAdmin().release();
        exec(admin_, kDados);
        host_ = connectAs("ordax_host").release();
        exec(host_, "SET ROLE ordax_user");
        exec(host_, "SELECT ordax.pkg_ordax__set_empresa(1)");
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a print, and
        // RTLD_LOCAL keeps the module's symbols from being used to resolve those of libraries
        // loaded later.
        m_.handle = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        // A failure leaves this function at once, so the entry points and database_ stay null and
        // the clean-up has to cope with that.
        ASSERT_NE(m_.handle, nullptr) << dlerror();
        m_.dbSync = reinterpret_cast<host_api::DBSyncFn>(dlsym(m_.handle, "DBSync"));
        // dlsym compares names exactly, and the two exports differ in style: this one has mixed
        // case, the Tormelo one is all lower case.
        m_.palvreno =
            reinterpret_cast<host_api::FreightPrintFn>(dlsym(m_.handle, "ex_Impressao_Frete_CTRC_Palvreno"));
        m_.tormelo =
            reinterpret_cast<host_api::FreightPrintFn>(dlsym(m_.handle, "ex_impressao_frete_ctrc_tormelo"));
        m_.libExit = reinterpret_cast<host_api::LibExitFn>(dlsym(m_.handle, "LibExit"));
        // The module gets the host's session before any print function is called.
        m_.dbSync(nullptr, host_, nullptr);
        database_ = new db::Connection("Host_Base");
        // The form's connection object wraps the same session; host_ itself is closed by the
        // suite, after this object is deleted.
        database_->adopt(host_);
    }
    // The order counts: LibExit is code inside the library and must run before dlclose, and the
    // session is closed last because the connection object and the module both used it. Deleting a
    // null pointer and PQfinish on null do nothing, so this also works after a failed load.
    static void TearDownTestSuite() {
        delete database_;
        if (m_.libExit) m_.libExit();
        if (m_.handle) dlclose(m_.handle);
        PQfinish(host_);
        PQfinish(admin_);
    }
    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    void TearDown() override {
        // The form is destroyed while the scripted interaction is still installed, so anything it
        // might ask on closing would still go to the script.
        lista_.reset();
        ui::setInteraction(std::move(previous_));
    }

    // The list of company 1 over December 2026, pending documents only.
    host::TF_Fretes_CTRC& abre(const host::FreightPrinterSettings& impressora = {}) {
        // Each call builds a new form and drops the former one, so pointers to its buttons must
        // not be kept from one call to the next.
        lista_ = std::make_unique<host::TF_Fretes_CTRC>(*database_, 1, m_.palvreno, m_.tormelo, impressora);
        lista_->AdrockDateTimeEdit1->setDate(QDate(2026, 12, 1));
        lista_->AdrockDateTimeEdit2->setDate(QDate(2026, 12, 31));
        lista_->show();
        // Row positions, clicks and screenshots need a window that is laid out and on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(lista_.get()));
        // The dates are set before this click, which is what reads the list with them.
        QTest::mouseClick(lista_->B_Atualizar, Qt::LeftButton);
        return *lista_;
    }
    // Ctrl+click on each row, in the order given, as the clerk picks documents.
    void seleciona(const std::vector<int>& linhas) {
        // Rows count from 0. Ctrl adds each row to the selection, where a plain click would
        // replace it. The click goes to the viewport because visualRect gives viewport
        // coordinates.
        QTableView* v = lista_->DBGrid1->view();
        for (int linha : linhas) {
            const QRect r = v->visualRect(v->model()->index(linha, 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
        }
    }
    // Prints on one layout; the preview (when there is one) is looked at and left. The pages.
    QStringList imprime(QPushButton* botao, const QString& figura = {}) {
        // Queued before the click, since the preview runs inside it. The page count and the
        // picture are taken in the callback, while the preview is still open; mrCancel then leaves
        // it.
        script_->answerForm([this, figura](ui::Form& f) {
            auto* p = dynamic_cast<textprint::TextPreview*>(&f);
            EXPECT_NE(p, nullptr) << f.objectName().toStdString();
            if (p) {
                paginasPreview_ = p->pageCount();
                if (!figura.isEmpty()) salva(*p, figura);
            }
            return ui::mrCancel;
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        // The printed document stays with the list form after the preview closes, so its pages can
        // still be read here.
        return lista_->RDprint1().document().plainTextPages();
    }
    // Returns void because the ASSERT macros can only be used in functions that do. Pictures go to
    // ORDAX_SCREENSHOT_DIR or, if that is not set, to the current directory.
    static void salva(QWidget& w, const QString& nome) {
        const QImage imagem = w.grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        ASSERT_TRUE(
            imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome));
    }
    // Reads the fetched rows by index and does not run the query again, so the result shows what
    // the list last loaded. A Null number becomes "-".
    std::vector<std::string> numeros() {
        std::vector<std::string> out;
        db::Query& q = lista_->Q_Fretes();
        for (int i = 0; i < q.rowCount(); ++i)
            out.push_back(q.valueAt(i, q.fieldByName("NUMERO_CTRC").index()).isNull()
                              ? "-"
                              : q.valueAt(i, q.fieldByName("NUMERO_CTRC").index()).asString());
        return out;
    }

    static inline PGconn* admin_ = nullptr;
    static inline PGconn* host_ = nullptr;
    static inline Modulo m_;
    static inline db::Connection* database_ = nullptr;
    std::unique_ptr<host::TF_Fretes_CTRC> lista_;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
    // -1 means that no preview has reported a page count yet, which differs from a preview with no
    // pages.
    int paginasPreview_ = -1;
};

// The text at a line and column of a page (both from 1).
QString em(const QString& pagina, int linha, int coluna, int tamanho) {
    const QStringList linhas = pagina.split('\n');
    // A line past the end of the page gives an empty text. A column past the end of its line does
    // the same through mid, so a short page fails a comparison instead of reading out of range.
    if (linha > linhas.size()) return {};
    return linhas[linha - 1].mid(coluna - 1, tamanho);
}

QString snapshot(const QString& nome) {
    QFile f(QString(ORDAX_SNAPSHOTS) + "/" + nome);
    // The returned text names the missing file, so the comparison fails with the reason in its
    // output.
    if (!f.open(QIODevice::ReadOnly)) return "<missing " + nome + ">";
    return QString::fromUtf8(f.readAll());
}

TEST_F(FreightList, FiltersChooseTheDocuments) {
    abre();
    // Of the seven documents, 9 is already printed, 8 is cancelled and 7 dates from November, so
    // four remain. They come in number order with the unnumbered one last.
    EXPECT_EQ(numeros(), (std::vector<std::string>{"11", "12", "13", "-"}));
    salva(*lista_, "freight_list.png");
    // These clicks switch pending off and printed and cancelled on. Documents 9 and 8 then
    // qualify; 7 is pending and lies outside the period as well.
    QTest::mouseClick(lista_->cbPendentes, Qt::LeftButton);
    QTest::mouseClick(lista_->cbImpressos, Qt::LeftButton);
    QTest::mouseClick(lista_->cbCancelados, Qt::LeftButton);
    QTest::mouseClick(lista_->B_Atualizar, Qt::LeftButton);
    EXPECT_EQ(numeros(), (std::vector<std::string>{"8", "9"}));
}

TEST_F(FreightList, EachSelectedDocumentIsOnePageOfItsLayout) {
    struct Caso {
        const char* nome;
        // A pointer to member, not to a button: abre replaces the form on each pass, and the
        // button is looked up in the current one.
        QPushButton* host::TF_Fretes_CTRC::*botao;
        int linhasPorPagina;
    };
    const Caso casos[] = {{"palvreno", &host::TF_Fretes_CTRC::B_Palvreno, 36},
                          {"tormelo", &host::TF_Fretes_CTRC::B_Tormelo, 48}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        // Picked out of list order: the pages follow the picking.
        seleciona({2, 0, 3, 1});
        const QStringList paginas =
            imprime(lista_.get()->*c.botao, QString("freight_preview_%1.png").arg(c.nome));
        EXPECT_EQ(paginasPreview_, 4);
        // Must stop the test on a mismatch, because the loop below indexes four pages.
        ASSERT_EQ(paginas.size(), 4);
        // Both layouts are 140 columns wide and differ in page length: 36 lines for Palvreno, 48
        // for Tormelo.
        EXPECT_EQ(lista_->RDprint1().document().setup.linesPerPage, c.linhasPorPagina);
        EXPECT_EQ(lista_->RDprint1().document().setup.columns, 140);
        // The list reads 11, 12, 13, unnumbered, so picking rows 2, 0, 3, 1 gives this order.
        const char* documentos[] = {"13", "11", "sem_numero", "12"};
        for (int i = 0; i < 4; ++i) {
            const QString nome = QString("%1_%2.txt").arg(c.nome, documentos[i]);
            EXPECT_EQ(paginas[i].toStdString(), snapshot(nome).toStdString()) << documentos[i];
            // The page as printed, beside the test's output, to compare with the stored one.
            QFile atual(QDir::current().filePath("actual_" + nome));
            // Written only when the page differs from the stored one, so a passing run leaves no
            // such files.
            if (paginas[i] != snapshot(nome) && atual.open(QIODevice::WriteOnly))
                atual.write(paginas[i].toUtf8());
        }
    }
}

// What each document's fields make of the Palvreno page: the "X" of payment kind and payer, the
// fall-backs of rural parties, the observation on one line and empty numbers as 0.
TEST_F(FreightList, PalvrenoPlacesWhatTheDocumentSays) {
    abre();
    // Picked in list order, so page index and row index are the same in the table below.
    seleciona({0, 1, 2, 3});
    const QStringList p = imprime(lista_->B_Palvreno);
    ASSERT_EQ(p.size(), 4);
    // Pages count from 0, as in the list of pages, while lines and columns count from 1, as em
    // expects.
    struct Caso {
        const char* caso;
        int pagina, linha, coluna;
        QString texto;
    };
    const Caso casos[] = {
        {"cash title, sender pays", 0, 17, 24, "X"},
        {"no title is cash, recipient pays", 1, 17, 30, "X"},
        {"bank slip, sender pays", 2, 17, 50, "X"},
        {"bank slip first, recipient pays", 3, 17, 57, "X"},
        {"two paragraphs, trimmed, on one line", 0, 28, 6, "CARGA RESFRIADA  MANTER A 4 GRAUS"},
        {"recipient's delivery address", 0, 9, 81, "AV PAULISTA 1500"},
        {"rural sender: the property's name as address", 1, 9, 12, "FAZENDA SANTA LUZIA"},
        {"rural sender: its city", 1, 10, 12, "BARRETOS"},
        {"rural sender: its registration", 1, 11, 12, "PR-45871"},
        {"rural sender: its owner's tax number", 1, 11, 41, "123.456.789-09"},
        {"recipient without delivery address: its own", 1, 9, 81, "ROD SP-326 KM 12"},
        {"rural recipient without address: the property's name", 2, 9, 81, "SITIO BOA ESPERANCA"},
        {"rural recipient: the property's state", 2, 10, 130, "SP"},
        {"rural recipient: registration one column left", 2, 11, 80, "PR-99120"},
        {"rural recipient: the property's own tax number", 2, 11, 110, "45.678.901/0001-23"},
        {"document number in six digits", 0, 3, 120, "000011"},
        {"empty document number", 3, 3, 120, "000000"},
        {"empty carried invoice", 3, 25, 3, "000000"},
        {"empty volumes", 3, 23, 25, "0"},
        {"empty freight weight, right-aligned at 11", 3, 20, 8, "0,00"},
        {"weight with the decimal comma", 0, 20, 4, "12480,50"},
        {"rate with one decimal", 0, 20, 116, "12,0"},
        {"fixed 0,00 at 43", 0, 20, 40, "0,00"},
    };
    // Only as many characters as the expected text has are compared; what follows it on the line
    // is not checked. The whole page is added to the failure output, since a wrong column is
    // easier to find there.
    for (const Caso& c : casos)
        EXPECT_EQ(em(p[c.pagina], c.linha, c.coluna, int(c.texto.size())), c.texto)
            << c.caso << "\n"
            << p[c.pagina].toStdString();
    // The other payment columns stay empty.
    EXPECT_EQ(em(p[0], 17, 1, 60).trimmed(), "X");
}

TEST_F(FreightList, TormeloMarksWhoPays) {
    abre();
    seleciona({0, 1});
    const QStringList p = imprime(lista_->B_Tormelo);
    ASSERT_EQ(p.size(), 2);
    // Document 11 is paid by the sender, marked in column 12, and document 12 by the recipient,
    // marked in column 24.
    EXPECT_EQ(em(p[0], 24, 12, 1), "X");
    EXPECT_EQ(em(p[1], 24, 24, 1), "X");
    EXPECT_EQ(em(p[0], 24, 1, 20).trimmed(), "X");
}

// Printing to a file: every page of the raw job ends its last line with a form feed, so one
// document is one page and no form feed comes before it; the list is read again afterwards.
TEST_F(FreightList, FileJobHasOneFormFeedPerDocument) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("fretes.prn");
    struct Caso {
        std::vector<int> linhas;
        int paginas;
    };
    // Both runs write to the same file. The second expects three pages, not four, so a new job has
    // to replace the earlier one instead of adding to it.
    for (const Caso& c : {Caso{{1}, 1}, Caso{{0, 1, 2}, 3}}) {
        // The second setting sends the raw job to a file. No preview opens then, which is why no
        // form answer is queued.
        abre({QString(), arquivo});
        seleciona(c.linhas);
        QTest::mouseClick(lista_->B_Palvreno, Qt::LeftButton);
        EXPECT_EQ(script_->questions().size(), 0u);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Counts form feeds that directly follow a line end, one for each document.
        EXPECT_EQ(bytes.count("\r\n\f"), c.paginas);
        // After the last form feed comes only ESC @, the ESC/P command that resets the printer.
        EXPECT_TRUE(bytes.endsWith("\r\n\f\x1b@"));
        EXPECT_GT(bytes.indexOf("FRIGORIFICO MODELO"), 0);
        // The name stands on the first page of both selections, as sender of document 11 and as
        // recipient of document 12. Finding it before the first form feed shows that no blank page
        // comes out first.
        EXPECT_LT(bytes.indexOf("FRIGORIFICO MODELO"), bytes.indexOf("\r\n\f"));
        // Reading the list again drops the selection, so an empty one shows that the refresh took
        // place.
        EXPECT_TRUE(lista_->DBGrid1->selectedRows().empty());
    }
}

// A job that cannot be written when it is closed: the list is still read again, and the closing's
// error reaches the error form.
TEST_F(FreightList, JobThatCannotBeWrittenStillRefreshesTheList) {
    QTemporaryDir pasta;
    // The folder sem-pasta is never created, so the file cannot be opened for writing.
    abre({QString(), pasta.filePath("sem-pasta/fretes.prn")});
    seleciona({0});
    // Document 14 is added after the list was read, so it can appear in the list only if the list
    // is read again.
    exec(admin_,
         "INSERT INTO ordax_fis.conhecimento_frete (sequencial_ctrc, codigo_empresa, numero_ctrc, situacao, "
         "data_emissao) VALUES (8, 1, 14, 'P', DATE '2026-12-17')");
    QString erro;
    // The form's texts are collected from memos and labels alike, so the check does not depend on
    // which of them shows the message.
    script_->answerForm([&](ui::Form& f) {
        for (auto* t : f.findChildren<QPlainTextEdit*>()) erro += t->toPlainText();
        for (auto* t : f.findChildren<QLabel*>()) erro += t->text();
        return ui::mrOk;
    });
    QTest::mouseClick(lista_->B_Palvreno, Qt::LeftButton);
    // Removed right after the click so that other tests find the seeded documents only. The check
    // below still sees 14, because numeros looks at rows already fetched.
    exec(admin_, "DELETE FROM ordax_fis.conhecimento_frete WHERE sequencial_ctrc = 8");
    // Nothing left in the queue means that the error form really opened and used its answer.
    EXPECT_EQ(script_->pendingAnswers(), 0);
    EXPECT_TRUE(erro.contains("cannot write")) << erro.toStdString();
    EXPECT_EQ(numeros(), (std::vector<std::string>{"11", "12", "13", "14", "-"}));
}

// A document that cannot be printed: the job is closed with what was printed, the list is read
// again, and the error reaches the error form instead of the host.
TEST_F(FreightList, ErrorOnTheSecondDocumentClosesTheJobAndShowsTheErrorForm) {
    abre();
    seleciona({0, 1, 2});
    // Document 11 has ordinary parties and prints without this table. Document 12 has a rural
    // sender whose data comes from it, so the error strikes on the second page.
    exec(admin_, "REVOKE SELECT ON ordax_fis.propriedade_rural FROM ordax_user");
    // As in the test before, the extra document shows whether the list is read again after the
    // error.
    exec(admin_,
         "INSERT INTO ordax_fis.conhecimento_frete (sequencial_ctrc, codigo_empresa, numero_ctrc, situacao, "
         "data_emissao) VALUES (8, 1, 14, 'P', DATE '2026-12-17')");
    QString erro;
    // The answers are used in order: the preview comes first and the error form second. The job is
    // therefore closed, and its pages shown, before the error is reported.
    script_->answerForm([&](ui::Form& f) {
        auto* p = dynamic_cast<textprint::TextPreview*>(&f);
        EXPECT_NE(p, nullptr);
        if (p) paginasPreview_ = p->pageCount();
        return ui::mrCancel;
    });
    // Queued second, so it is the form that opens once the preview has been left.
    script_->answerForm([&](ui::Form& f) {
        // The module's error form, known here by its class name only.
        EXPECT_STREQ(f.metaObject()->className(), "ordax::framework::TF_Erro");
        for (auto* t : f.findChildren<QPlainTextEdit*>()) erro += t->toPlainText();
        for (auto* t : f.findChildren<QLabel*>()) erro += t->text();
        return ui::mrOk;
    });
    QTest::mouseClick(lista_->B_Palvreno, Qt::LeftButton);
    // The right is given back straight after the click, since the revoke would otherwise affect
    // every later test that prints a rural party.
    exec(admin_, "GRANT SELECT ON ordax_fis.propriedade_rural TO ordax_user");
    exec(admin_, "DELETE FROM ordax_fis.conhecimento_frete WHERE sequencial_ctrc = 8");
    EXPECT_EQ(script_->pendingAnswers(), 0);
    // The first document and the start of the second, nothing of the third.
    EXPECT_EQ(paginasPreview_, 2);
    // The error form has to carry the database's own message, which names the table that could not
    // be read.
    EXPECT_TRUE(erro.contains("propriedade_rural")) << erro.toStdString();
    EXPECT_EQ(numeros(), (std::vector<std::string>{"11", "12", "13", "14", "-"}));
}

}  // namespace
