#pragma once
// The order editor's road to the credit-limit request: installed at library start as the editor's
// hook, it creates the request list hidden for one request of the order's client and frees it when
// the request editor has closed.
namespace ordax::order_lines {

void instalaSolicitacaoCredito();

}  // namespace ordax::order_lines
