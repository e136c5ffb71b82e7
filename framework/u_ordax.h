#pragma once
// The global routines every form calls: single values from the database, SQL markers and
// optional blocks, the IN-list table, control switching, change detection, grid export, user
// preferences and the weighing check. Each routine that queries uses its own statement on the
// shared connection "Data_Base" and keeps nothing between calls.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/sql_text.h"
#include "platform/db/db.h"

class QImage;
class QWidget;

namespace ordax::ui {
class DataGrid;
}

namespace ordax::framework {

// --- company, user, lookups, configuration, sequences, server time ---
QString RazaoSocialDaEmpresa(double codigoEmpresa);
// The session company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();
QString UsuarioBanco();
int CodigoUsuarioBanco();
// `tabela`, `coluna`, `colunaChave` and `condicao` are fixed texts of the calling code, never
// user input; the key is bound as text.
db::Value BuscaValor(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                     const std::string& condicao, const db::Value& chave);
// One parameter per column of the found row, named as the column and holding its value as text
// (a Null as the empty text); nothing when there is no row. The key keeps its own type.
std::unique_ptr<db::Params> BuscaValores(const std::string& tabela, const std::string& colunas,
                                         const std::string& colunaChave, const std::string& condicao,
                                         const db::Value& chave);
// A column of the configuration row; a name that is not one of the configuration's columns (a fixed
// list, without regard to case) is refused before any statement is sent.
db::Value ValorConfiguracao(const std::string& coluna);
db::Value EmpresaAtual();
// Next value of a sequence; any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const std::string& nome);
db::DateTime DataHoraServidor();
QString RamoAtividadeEmpresa(double codigoEmpresa);
bool CategoriaPedidoAtiva(double sequencialCategoria);
int EntidadeAtiva(double idEntidade);

// --- SQL markers, optional blocks, IN-list ---
void SubstituiNoSQL(db::Query& query, const std::string& de, const std::string& para);
void AtivaBlocosSQL(db::Query& query, const QStringList& blocos, bool ativa);
void LimpaClausulaIn(int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER, each bound with its own type; any other
// value is refused with "Tipo de dado inválido!" before anything is written.
void InsereClausulaIn(int chave, const db::Value& valor);
// The numbers under `chave` replaced by `numeros`, in their order, in one statement: what another
// routine left under the key goes, and nothing is half-replaced.
void SubstituiClausulaIn(int chave, const std::vector<int64_t>& numeros);

// --- controls, change detection, export, preferences ---
void HabilitaControles(QWidget* container, bool habilitar);
void HabilitaEdicao(QWidget* container, int modo);
void HabilitaCampo(QWidget* control, int modo);
bool DataSetAlterado(const db::Dataset* query);
void ExportaGrid(ui::DataGrid& grid);
QString EscolheArquivoExportacao();
QString DiretorioTemporario();
void GravaPreferenciaUsuario(const QString& tela, QWidget* grupo);
void LePreferenciaUsuario(const QString& tela, QWidget* grupo);

// --- manifests ---
QString ValidaPesagemRomaneio(double idPesagem, double sequencialRomaneio);
bool RomaneioIntegradoAlteravel(double sequencialRomaneio);

}  // namespace ordax::framework
