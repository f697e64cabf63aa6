VERSION 5.00
Object = "{0ECD9B60-23AA-11D0-B351-00A0C9055D8E}#6.0#0"; "MSHFLXGD.OCX"
Object = "{C932BA88-4374-101B-A56C-00AA003668DC}#1.1#0"; "MSMASK32.OCX"
Begin VB.Form FrmEmpGen 
   BackColor       =   &H4B6A89
   BorderStyle     =   1
   Caption         =   "FrmEmpGen"
   ClientHeight    =   9435
   ClientLeft      =   45
   ClientTop       =   435
   ClientWidth     =   11640
   LinkTopic       =   "FrmEmpGen"
   MaxButton       =   0
   MDIChild        =   0
   MinButton       =   0
   ScaleHeight     =   9435
   ScaleWidth      =   11640
   Begin VB.Frame FraMain 
      Appearance      =   0
      BackColor       =   &H4B6A89
      ForeColor       =   &H80000008
      Height          =   8535
      Left            =   0
      TabIndex        =   300
      Top             =   0
      Width           =   11175
      Begin VB.Line FraMainLine 
         BorderColor     =   &H80000005
         X1              =   0
         X2              =   11160
         Y1              =   720
         Y2              =   720
      End
   End
   Begin VB.Label LblHead 
      Alignment       =   2
      BackStyle       =   0
      Caption         =   "Heading"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   18
         Charset         =   0
         Weight          =   700
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   500
      Left            =   100
      TabIndex        =   301
      Top             =   240
      Width           =   5000
   End
   Begin VB.Label LblMedJoinDate 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "JoinDate"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   5
      Top             =   960
      Width           =   1500
   End
   Begin MSMask.MaskEdBox MedJoinDate 
      Height          =   375
      Left            =   1840
      TabIndex        =   0
      Top             =   960
      Width           =   1500
      _ExtentX        =   2143
      _ExtentY        =   661
      _Version        =   393216
      Appearance      =   0
      BackColor       =   12640511
      MaxLength       =   10
      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "MS Sans Serif"
         Size            =   9.75
         Charset         =   0
         Weight          =   700
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Format          =   "dd/MM/yyyy"
      Mask            =   " ##/##/####"
      PromptChar      =   "_"
   End
   Begin VB.Label LblTxtName 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "Name"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   6
      Top             =   1460
      Width           =   1500
   End
   Begin VB.TextBox TxtName 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   30
      TabIndex        =   0
      Top             =   1460
      Width           =   1500
   End
   Begin VB.Label LblTxtAge 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "Age"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   7
      Top             =   1960
      Width           =   1500
   End
   Begin VB.TextBox TxtAge 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   4
      TabIndex        =   0
      Top             =   1960
      Width           =   1500
   End
   Begin VB.Label LblTxtBasic 
      AutoSize        =   -1
      BackStyle       =   0
      Caption         =   "Basic"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   600
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   8
      Top             =   2460
      Width           =   1500
   End
   Begin VB.TextBox TxtBasic 
      Appearance      =   0
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   10
         Charset         =   0
         Weight          =   500
         Underline       =   0
         Italic          =   0
         Strikethrough   =   0
      EndProperty
      Height          =   375
      Left            =   1840
      MaxLength       =   14
      TabIndex        =   0
      Top             =   2460
      Width           =   1500
   End
   Begin VB.Frame FraCmd 
      BackColor       =   &H4B6A89
      Height          =   855
      Left            =   -120
      TabIndex        =   302
      Top             =   8400
      Width           =   11295
      Begin VB.CommandButton CmdAdd 
         BackColor       =   &H5184A2
         Caption         =   "&Add"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   100
         Style           =   1
         TabIndex        =   303
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdModify 
         BackColor       =   &H5184A2
         Caption         =   "&Modify"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   1100
         Style           =   1
         TabIndex        =   304
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdDelete 
         BackColor       =   &H5184A2
         Caption         =   "&Delete"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   2100
         Style           =   1
         TabIndex        =   305
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdView 
         BackColor       =   &H5184A2
         Caption         =   "&View"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   3100
         Style           =   1
         TabIndex        =   306
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdPrint 
         BackColor       =   &H5184A2
         Caption         =   "&Print"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   4100
         Style           =   1
         TabIndex        =   307
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdSave 
         BackColor       =   &H5184A2
         Caption         =   "&Save"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   5100
         Style           =   1
         TabIndex        =   308
         Top             =   240
         Width           =   1000
      End
      Begin VB.CommandButton CmdClose 
         BackColor       =   &H5184A2
         Caption         =   "&Close"
         BeginProperty Font 
            Name            =   "MS Sans Serif"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0
            Italic          =   0
            Strikethrough   =   0
         EndProperty
         Height          =   455
         Left            =   6100
         Style           =   1
         TabIndex        =   309
         Top             =   240
         Width           =   1000
      End
   End
End
Attribute VB_Name = "FrmEmpGen"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
