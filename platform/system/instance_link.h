// Messages between instances of the program.
//
// Each instance that registers its main window listens on a local socket in
// the user's runtime folder ($XDG_RUNTIME_DIR/quorvin, else a private
// /tmp/quorvin-<uid>), named after the window class and the process id.
// Another instance finds the windows of a class there and sends one of them a
// message (WM_USER+1..3, or WM_COMMAND with a command id) and gets the answer.
// Only numbers cross: wParam and lParam are values, never pointers, so
// WM_COMMAND arrives with lParam 0. Only processes of the same user are
// answered. Every request has a time limit: an instance that hangs counts as
// one that answered 0, and a waiting instance keeps answering the requests
// sent to it, so two instances asking each other never lock up.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

struct InstanceWindow {
    int processId;
    std::string endpoint; // the socket's Linux path
};

// Makes window reachable under its class name; false when the runtime folder
// can't be used safely. Requests are answered on the main thread, from a
// timer of the message loop (and while this instance waits for an answer).
bool StartInstanceLink(HWND window, LPCWSTR className);
void StopInstanceLink();

// The windows of the class in other running instances, oldest first. Sockets
// left by instances that ended are removed.
std::vector<InstanceWindow> FindInstanceWindows(LPCWSTR className);

constexpr DWORD kInstanceRequestTimeoutMs = 3000;
// Sends a message and waits for the answer; false (answer 0) when the other
// instance is gone, refused the message or did not answer in time.
bool SendInstanceMessage(const InstanceWindow& target, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* answer, DWORD timeoutMs = kInstanceRequestTimeoutMs);

// Answers the requests waiting now (the link's timer calls it).
void ServeInstanceRequests();

// How a request is answered; the default sends it to the registered window
// with SendMessageW. Tests answer with a function of their own.
using InstanceRequestHandler = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetInstanceRequestHandler(InstanceRequestHandler handler);

// The folder of the sockets (created when missing); empty when unsafe.
std::string InstanceRuntimeFolder();
