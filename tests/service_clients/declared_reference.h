// Reference lists of the declared service clients other than the cargo client, as their service
// descriptions state them: operations in declaration order with result type and parameter count.
#pragma once
#include <cstddef>

namespace declared_reference {

// Holds the expected shape of an operation as plain constant data, with one table per interface
// and one row per operation. The tables are inline, so several test sources can include the header
// and share one definition. Their bounds are deduced from the rows, so adding or removing a row
// changes the array size without any other edit. Row position carries the declaration order, which
// means a new operation belongs at its declared place and not at the end or in alphabetical order.
// Rows are filled by position, so the order of the three members is part of the format.
struct Operation {
    // Operation name, spelled exactly as declared. Close variants are separate operations:
    // IntegrarDadosCTesAnteriores takes two parameters and IntegrarDadosCTeAnteriores takes one,
    // though they differ by a single letter and share a result type. Being a plain pointer to a
    // literal, it has to be compared as text, for instance through std::string, because == between
    // two such pointers compares addresses. Swapping it with the result in a row would still
    // compile, since both are of the same type.
    const char* name;
    // Full name of the result class, including its suffix, which is part of the name and must not
    // be trimmed: RetornoOfCTepIzbOyUQ2 and RetornoOfCTe_S2VakUsz2 begin alike but are different
    // types. The value is not a key, as many operations share one result; RetornoOfboolean2
    // appears in the invoice, freight bill and manifest tables. In the trip monitoring table, each
    // result is instead Retorno, the operation name and a 2, so InsereSMP pairs with
    // RetornoInsereSMP2.
    const char* result;
    // Number of parameters, not counting the result. CancelaSMP has 2, the token and one record,
    // while BuscaListaSMP has 1, the token alone. A record or an array counts as one parameter
    // however much it contains, as with EnviarArquivoXMLNFe, whose byte array is its single
    // parameter. If the number is left out of a row, aggregate initialization sets it to zero and
    // the row still compiles. No listed operation has zero parameters, so a zero here points to an
    // incomplete row.
    std::size_t params;
};

// INFe, 34 operations.
inline const Operation kInvoiceOperations[] = {
    {"BuscarNotasFiscaisVinculadas", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2", 5},
    {"EnviarStreamImagemCanhoto", "RetornoOfstring2", 1},
    {"EnviarImagemCanhotoLeituraOCR", "RetornoOfboolean2", 2},
    {"EnviarImagemCanhoto", "RetornoOfboolean2", 10},
    {"BuscarCargasAguardandoNotasFiscais", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2", 3},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "RetornoOfboolean2", 1},
    {"EnviarArquivoXMLNFe", "RetornoOfstring2", 1},
    {"IntegrarNotasFiscais", "RetornoOfboolean2", 2},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "RetornoOfboolean2", 4},
    {"IntegrarNotaFiscal", "RetornoOfint2", 1},
    {"InformarCancelamentoNotaFiscal", "RetornoOfboolean2", 1},
    {"IntegrarNotaFiscalPorPedido", "RetornoOfboolean2", 2},
    {"SolicitarNotasFiscais", "RetornoOfboolean2", 1},
    {"BuscarCanhotosAvulsos", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2", 3},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2", 2},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", "RetornoOfboolean2", 1},
    {"ExcluirNotaFiscalPorChave", "RetornoOfboolean2", 2},
    {"ExcluirNotaFiscal", "RetornoOfboolean2", 2},
    {"RemoverNotaFiscal", "RetornoOfboolean2", 1},
    {"InformarNotasFiscaisPorNumeroControle", "RetornoOfboolean2", 2},
    {"InformarDadosContabeisNotaFiscal", "RetornoOfboolean2", 1},
    {"IntegrarDadosNotasFiscais", "RetornoOfboolean2", 2},
    {"EnviarStreamImagemOcorrencia", "RetornoOfstring2", 1},
    {"EnviarDigitalizacaoCanhoto", "RetornoOfboolean2", 1},
    {"EnviarImagemOcorrencia", "RetornoOfboolean2", 3},
    {"BuscarCanhotosNotasFiscaisDigitalizados", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2", 2},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "RetornoOfboolean2", 1},
    {"BuscarCanhoto", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2", 1},
    {"BuscarCanhotoPorChaveNFe", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2", 1},
    {"SolicitarCancelamentoDoPedido", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", 2},
    {"EnvioNFeColeta", "RetornoOfboolean2", 5},
    {"BuscarNotasPorNumeroCarga", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2", 6},
    {"EnviarXMLNotaFiscal", "RetornoOfstring2", 1},
    {"VincularNotaFiscal", "RetornoOfboolean2", 2},
};

// ICTe, 42 operations.
inline const Operation kFreightBillOperations[] = {
    {"BuscarAverbacaoCTes", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2", 4},
    {"BuscarCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 4},
    {"BuscarCTesTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 5},
    {"BuscarCTesPorCarga", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 4},
    {"BuscarCTesPorOcorrencia", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 4},
    {"BuscarCTesPorBoleto", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 5},
    {"BuscarCTesPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 7},
    {"BuscarCTesPorPeriodoTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 8},
    {"BuscarCTesComplementaresAguardandoIntegracao", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2",
     4},
    {"ConfirmarIntegracaoCTeComplementar", "RetornoOfboolean2", 1},
    {"GerarCCe", "RetornoOfboolean2", 2},
    {"EnviarCCe", "RetornoOfboolean2", 1},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar", "RetornoOfboolean2", 1},
    {"BuscarCTePorProtocolo", "RetornoOfCTepIzbOyUQ2", 2},
    {"InformarPrevisaoPagamentoCTe", "RetornoOfboolean2", 3},
    {"ConfirmarPagamentoCTe", "RetornoOfboolean2", 3},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "RetornoOfPaginacaoOfint51p1vPsU2", 2},
    {"BuscarTitulosPorPeriodo", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2", 4},
    {"BuscarCTeCanceladoPorProtocolo", "RetornoOfCTepIzbOyUQ2", 2},
    {"ConfirmarConsultaCTeCancelado", "RetornoOfboolean2", 1},
    {"BuscarOutrosDocsPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", 5},
    {"BuscarFaturaCTes", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2", 4},
    {"QuitarTituloCTe", "RetornoOfboolean2", 5},
    {"BuscarFaturasCTePorProtocolo", "RetornoOfFaturasCTepIzbOyUQ2", 1},
    {"BuscarNotaFiscal", "RetornoOfDocumentosCTepIzbOyUQ2", 1},
    {"BuscarCTesFaturadosPendenteDeIntegracao", "RetornoOfPaginacaoOfint51p1vPsU2", 2},
    {"ConfirmarIntegracaoCTeFaturado", "RetornoOfboolean2", 1},
    {"VerificarSituacaoCTe", "RetornoOfArrayOfSituacaoCTepIzbOyUQ2", 1},
    {"EnviarArquivoXMLCTe", "RetornoOfstring2", 1},
    {"AnularCTe", "RetornoOfboolean2", 6},
    {"IntegrarDadosCTesAnteriores", "RetornoOfboolean2", 2},
    {"IntegrarCTesAnteriores", "RetornoOfboolean2", 2},
    {"ReemitirCTesRejeitados", "RetornoOfboolean2", 1},
    {"RetornarIntegracaoPagamento", "RetornoOfboolean2", 1},
    {"BuscarCTePorChave", "RetornoOfCTe_S2VakUsz2", 1},
    {"EnviarCTeAnterior", "RetornoOfboolean2", 4},
    {"EnviarDadosAverbacao", "RetornoOfboolean2", 4},
    {"BuscarDadosAverbacao", "RetornoOfArrayOfDadosAverbacao_S2VakUsz2", 1},
    {"SalvarDadosDoMercante", "RetornoOfboolean2", 1},
    {"IntegrarDadosCTeAnteriores", "RetornoOfboolean2", 1},
    {"RealizarAnulacaoGerencial", "RetornoOfboolean2", 1},
    {"EnviarCTe", "RetornoOfboolean2", 2},
};

// IMDFe, 11 operations.
inline const Operation kManifestOperations[] = {
    {"BuscarMDFes", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", 4},
    {"BuscarMDFesPorCarga", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", 4},
    {"BuscarMDFesPorPeriodo", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", 5},
    {"BuscarMDFePorProtocolo", "RetornoOfMDFeUBGeyIFJ2", 2},
    {"SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean2", 1},
    {"EnviarArquivoXMLMDFe", "RetornoOfstring2", 1},
    {"ConsultaStatusMDFePorChaveCTe", "RetornoOfStatusMDFeCgwIm_SdB2", 1},
    {"SolicitarEmissaoMDFe", "RetornoOfProtocoloMDFeManualUBGeyIFJ2", 1},
    {"BuscarMDFesPorMDFeManual", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", 4},
    {"EnviarMDFeAquaviario", "RetornoOfboolean2", 1},
    {"AtualizarSituacaoMDFeAquaviario", "RetornoOfboolean2", 6},
};

// ISMP, 12 operations; every one takes the int token first.
inline const Operation kTripMonitoringOperations[] = {
    {"InsereSMP", "RetornoInsereSMP2", 2},
    {"BuscaSMP", "RetornoBuscaSMP2", 2},
    {"BuscaListaSMP", "RetornoBuscaListaSMP2", 1},
    {"CancelaSMP", "RetornoCancelaSMP2", 2},
    {"InserePontoSMP", "RetornoInserePontoSMP2", 3},
    {"FinalizaSMP", "RetornoFinalizaSMP2", 2},
    {"BuscaTiposCarga", "RetornoBuscaTiposCarga2", 2},
    {"BuscaTipoCarga", "RetornoBuscaTipoCarga2", 2},
    {"BuscaSMPPlanoViagem", "RetornoBuscaSMPPlanoViagem2", 2},
    {"AtualizaPreSMPCarregamento", "RetornoAtualizaPreSMPCarregamento2", 2},
    {"ReprogramaSMP", "RetornoReprogramaSMP2", 2},
    {"InserePreSMP", "RetornoInserePreSMP2", 2},
};

}  // namespace declared_reference
