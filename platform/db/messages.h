#pragma once
// What the data layer tells the user when the database refuses for a reason of its own (another
// session, a lost connection, bytes that cannot be stored), and the SQLSTATE it carries, so that
// callers tell the cases apart without reading texts.
namespace ordax::db {

inline constexpr const char* kSqlStateRowChanged = "40001";   // changed or deleted since it was read
inline constexpr const char* kSqlStateLockTimeout = "55P03";  // lock_not_available
inline constexpr const char* kSqlStateConnectionLost = "08006";
inline constexpr const char* kSqlStateNulByte = "22021";  // character_not_in_repertoire

inline constexpr const char* kRowChangedMessage =
    "O registro foi alterado por outro usuário depois de ser lido. Nada foi gravado: recarregue os dados e "
    "refaça a alteração.";
inline constexpr const char* kRowDeletedMessage =
    "O registro foi excluído por outro usuário depois de ser lido. Nada foi gravado: recarregue os dados.";
inline constexpr const char* kRowNotInsertedMessage =
    "Nenhum registro foi incluído: a inclusão não gravou nenhuma linha.";
inline constexpr const char* kLockTimeoutMessage =
    "O registro está bloqueado por outro usuário (bloqueio de registro) e o tempo de espera terminou. Nada "
    "foi "
    "gravado: tente novamente em instantes.";
inline constexpr const char* kConnectionLostMessage =
    "A conexão com o banco de dados foi perdida. O que estava sendo gravado não foi salvo.";
inline constexpr const char* kReconnectFailedMessage =
    "A conexão com o banco de dados foi perdida e não pôde ser refeita. Tente novamente em instantes.";
inline constexpr const char* kHostConnectionLostMessage =
    "A conexão com o banco de dados foi perdida. A conexão é do ERP: restaure-a no ERP e tente novamente.";
// A statement the module had prepared on the session was gone (the host deallocated it) or no
// longer matched its tables (a column added): inside a transaction the whole unit must be repeated.
inline constexpr const char* kStatementRenewedMessage =
    "A instrução preparada no banco de dados deixou de valer (a sessão foi reiniciada ou uma tabela foi "
    "alterada). Nada foi gravado: repita a operação.";
inline constexpr const char* kNulByteMessage =
    "O texto contém um caractere nulo (código 0), que não pode ser gravado no banco de dados.";

}  // namespace ordax::db
