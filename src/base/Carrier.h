#pragma once

// The phone companies whose top-ups the shop sells: the sale finds them by article, the top-up
// form asks for the number.
enum class Carrier { Telcel, Movistar };
