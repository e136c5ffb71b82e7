#pragma once
// The session's write rights, as the host set them for the program being run.
namespace ordax::framework {

// True means the right is withheld.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// What an action refused for a withheld right tells the user.
inline constexpr const char* kSemDireitoInclusao = "Usuário sem permissão para incluir registros!";
inline constexpr const char* kSemDireitoAlteracao = "Usuário sem permissão para alterar registros!";
inline constexpr const char* kSemDireitoExclusao = "Usuário sem permissão para excluir registros!";

// Reads the three rights from the session package in one statement on "Data_Base"; a right the
// host never set counts as granted.
Direitos LeDireitos();

}  // namespace ordax::framework
