/*
 * Passes port operations through the table in Ops and hands back their results unchanged; Ops has
 * to be set before one of them is called.
 */
#include "app/ports/port_plugin_proxy.h"

// Not forwarded: the table has no such entry, so this and Reserved answer 0 without using Ops.
int clPortPlugIn::LoadSettings() { return 0; }
int clPortPlugIn::Init() { return Ops->Init(); }
void clPortPlugIn::Term() { Ops->Term(); }
int clPortPlugIn::Reserved() { return 0; }
int clPortPlugIn::Connect() { return Ops->Connect(); }
void clPortPlugIn::Disconnect() { Ops->Disconnect(); }
int clPortPlugIn::SendData(const unsigned char* data, size_t length) { return Ops->SendData(data, length); }
int clPortPlugIn::SetRecvCallback(RecvCallbackFunc fn, void* user) { return Ops->SetRecvCallback(fn, user); }
int clPortPlugIn::SetTimeout(unsigned int ms) { return Ops->SetTimeout(ms); }
int clPortPlugIn::GetTimeout(unsigned int* out) { return Ops->GetTimeout(out); }
int clPortPlugIn::IsConnected() { return Ops->IsConnected(); }
int clPortPlugIn::GetBaudRate() { return Ops->GetBaudRate(); }
