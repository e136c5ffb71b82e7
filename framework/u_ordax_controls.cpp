// Global routines that work on a form's controls: switching them between editable and read-only,
// grid export and the user's check-box preferences.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextStream>

#include "framework/u_ordax.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::framework {
namespace {

using ui::ControlKind;

// Looks one level down only, so the callers decide at each nested container whether to descend. A
// full-depth search would also reach widgets inside composite controls and switch them on their
// own.
QList<QWidget*> childControls(QWidget* container) {
    return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

// Walks the tree depth first, and a null container is ignored. A container is entered but not
// switched itself, because disabling a parent widget in Qt also disables everything inside it.
void HabilitaControles(QWidget* container, bool habilitar) {
    if (!container) return;
    for (QWidget* w : childControls(container)) {
        const ControlKind kind = ui::controlKind(w);
        if (kind == ControlKind::Container) {
            HabilitaControles(w, habilitar);
            continue;
        }
        // The three edit kinds are made read-only and stay enabled, while the other listed kinds
        // are enabled or disabled as a whole. Kinds outside the list keep the state they had.
        switch (kind) {
            case ControlKind::Edit:
            case ControlKind::DataEdit:
            case ControlKind::NumEdit:
                ui::setControlReadOnly(w, !habilitar);
                break;
            case ControlKind::Memo:
            case ControlKind::DataMemo:
            case ControlKind::Button:
            case ControlKind::RadioGroup:
            case ControlKind::CheckBox:
            case ControlKind::DataCheckBox:
            case ControlKind::DateEdit:
            case ControlKind::LookupComboBox:
            case ControlKind::Grid:
                w->setEnabled(habilitar);
                break;
            default:
                break;
        }
    }
}

// Any modo other than 0 opens the field for editing. Only the kinds listed first are handled; a
// null control or another kind, such as a label, returns untouched, so HabilitaEdicao can pass in
// whatever it finds.
void HabilitaCampo(QWidget* control, int modo) {
    if (!control) return;
    const ControlKind kind = ui::controlKind(control);
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::DataEdit:
        case ControlKind::NumEdit:
        case ControlKind::Memo:
        case ControlKind::DataMemo:
        case ControlKind::DateEdit:
        case ControlKind::LookupComboBox:
        case ControlKind::DataComboBox:
            break;
        default:
            return;
    }
    const bool memo = kind == ControlKind::Memo || kind == ControlKind::DataMemo;
    if (modo != 0) {
        // Undoes the disabling that modo 0 applies to controls without a read-only state.
        control->setEnabled(true);
        if (!ui::setControlReadOnly(control, false)) control->setEnabled(true);
        ui::setTabStop(control, true);
        ui::setEditColour(control, true);
    } else {
        // Controls without a read-only state of their own are disabled instead.
        if (!ui::setControlReadOnly(control, true)) control->setEnabled(false);
        if (!memo) ui::setTabStop(control, false);  // a read-only memo stays reachable to scroll it
        ui::setEditColour(control, false);
    }
}

// Applies HabilitaCampo's rules to a whole container and adds rules for buttons, check boxes and
// radio groups. Those compare modo with 1, whereas fields only ask whether it is 0: with modo 2
// the edit fields open while buttons and check boxes are disabled.
void HabilitaEdicao(QWidget* container, int modo) {
    if (!container) return;
    for (QWidget* w : childControls(container)) {
        const ControlKind kind = ui::controlKind(w);
        if (kind == ControlKind::Container) {
            HabilitaEdicao(w, modo);
            continue;
        }
        switch (kind) {
            case ControlKind::Button:
            case ControlKind::CheckBox:
            case ControlKind::DataCheckBox:
                w->setEnabled(modo == 1);
                break;
            case ControlKind::RadioGroup:
                // A radio group that accepts the read-only state is locked only by modo 0; one
                // that does not is enabled only by modo 1.
                if (!ui::setControlReadOnly(w, modo == 0)) w->setEnabled(modo == 1);
                break;
            default:
                HabilitaCampo(w, modo);
                break;
        }
    }
}

// An empty result means that the user cancelled the dialog or declined to replace an existing
// file, so callers must test for it before writing.
QString EscolheArquivoExportacao() {
    ui::FileDialogOptions options;
    options.title = "Exportar dados do grid";
    options.filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    options.extensionFromFilter = true;
    const QString nome = ui::interaction().saveFileName(options);
    if (nome.isEmpty()) return {};
    if (QFileInfo::exists(nome) && ui::messageDlg("Arquivo já existe. Deseja substituí-lo?",
                                                  ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return {};
    return nome;
}

void ExportaGrid(ui::DataGrid& grid) {
    const QString nome = EscolheArquivoExportacao();
    if (nome.isEmpty()) return;
    // Only the text after the last dot counts, without regard to case: "frete.2.xls" gives "XLS".
    // Any other ending is refused before the grid is exported.
    const QString ext = QFileInfo(nome).suffix().toUpper();
    if (ext != "XLSX" && ext != "XLS") throw AppError("Extensão de arquivo não suportada!");
    ui::exportGrid(grid, nome, ext == "XLS" ? ui::SheetFormat::Xls : ui::SheetFormat::Xlsx);
    ui::messageDlg("Exportação do grid concluída.", ui::DlgType::Information, ui::mbOK);
}

QString DiretorioTemporario() {
    // The slash is added so that callers can append a file name directly.
    return QDir::tempPath() + "/";
}

namespace {

// Update the user's row, or insert it, as one statement so that two saves cannot both insert.
const db::Statement kGravaPreferencia{
    "framework.grava_preferencia",
    "INSERT INTO ordax.preferencia_usuario (id_preferencia_usuario, username, form, preferencia)\n"
    "VALUES (nextval('ordax.sq_preferencia_usuario'), ordax.usuario_banco(), :form, :preferencia)\n"
    "ON CONFLICT (username, form) DO UPDATE SET preferencia = EXCLUDED.preferencia"};
// The user name comes from the database session, as it does when saving. The conflict target of
// the saving statement needs a unique key on username and form, which is why at most one row can
// be found here.
const db::Statement kLePreferencia{"framework.le_preferencia",
                                   "SELECT preferencia FROM ordax.preferencia_usuario WHERE username = "
                                   "ordax.usuario_banco() AND form = :form"};

// The check boxes of a group at any depth, in the order they appear.
QList<QCheckBox*> caixas(QWidget* grupo) {
    return grupo ? grupo->findChildren<QCheckBox*>() : QList<QCheckBox*>();
}

// Each box becomes a section named after its object name, such as "[chkAtivo]" followed by
// "Checked=True". Renaming a box in the form therefore detaches it from the state already saved.
QByteArray iniDasCaixas(QWidget* grupo) {
    QByteArray ini;
    for (QCheckBox* c : caixas(grupo)) {
        ini += "[" + c->objectName().toUtf8() + "]\n";
        ini += QByteArray("Checked=") + (c->isChecked() ? "True" : "False") + "\n";
    }
    return ini;
}

}  // namespace

// The stored text is replaced as a whole, so two groups saved under the same `tela` would
// overwrite each other.
void GravaPreferenciaUsuario(const QString& tela, QWidget* grupo) {
    const QByteArray ini = iniDasCaixas(grupo);
    const db::Bytes texto{std::string(ini.constData(), size_t(ini.size()))};
    db::run(db::Connection::named("Data_Base"), kGravaPreferencia,
            {{"form", tela.toStdString()}, {"preferencia", texto}});
}

void LePreferenciaUsuario(const QString& tela, QWidget* grupo) {
    const auto r =
        db::atMostOne(db::Connection::named("Data_Base"), kLePreferencia, {{"form", tela.toStdString()}});
    // With nothing saved, the boxes keep the state the form gave them.
    if (!r || (*r)[0].isNull()) return;
    const std::string bytes = (*r)[0].asBytes().data;

    // The INI text is read in memory: sections of check boxes with one "Checked" key each.
    QString secao;
    QHash<QString, QString> marcado;
    for (const QString& linha : QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).split('\n')) {
        // Trimming also removes the carriage return of a text stored with Windows line ends.
        const QString l = linha.trimmed();
        if (l.startsWith('[') && l.endsWith(']')) {
            secao = l.mid(1, l.size() - 2);
        } else if (const qsizetype eq = l.indexOf('=');
                   eq > 0 && l.left(eq).trimmed().compare("Checked", Qt::CaseInsensitive) == 0) {
            // Names are lowered here and again at the lookup, so case does not matter. If a
            // section is repeated, its last value wins.
            marcado[secao.toLower()] = l.mid(eq + 1).trimmed();
        }
    }
    // Changing a box emits its signals as usual, so slots connected to it run during loading. A
    // box without a saved entry, for example one added to the form later, is skipped.
    for (QCheckBox* c : caixas(grupo)) {
        const auto it = marcado.constFind(c->objectName().toLower());
        if (it == marcado.cend()) continue;
        if (it->compare("True", Qt::CaseInsensitive) == 0)
            c->setChecked(true);
        else if (it->compare("False", Qt::CaseInsensitive) == 0)
            c->setChecked(false);
        // anything else is not a Boolean and leaves the box as it is
    }
}

}  // namespace ordax::framework
